// The console's fit in a room, worked out by hand for the screens people use.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';

const {CellFit, PlaceConsole} = createRequire(import.meta.url)('../layout.js');

test('a cell is a whole multiple of 8x16 while that is at least three quarters of the largest cell', () => {
  for (const [room, cell] of [
    [[640, 400], {width: 8, height: 16, crisp: true}],
    [[1920, 1000], {width: 16, height: 32, crisp: true}],    // 20x40 fits; 16 is 80 % of it
    [[1366, 700], {width: 14, height: 28, crisp: false}],    // 8x16 would be 57 % of 14x28
    [[1170, 2300], {width: 14, height: 28, crisp: false}],   // a phone upright at 3 device pixels
    [[3840, 2300], {width: 40, height: 80, crisp: true}],    // 46x92 fits; 40 is 87 %
    [[600, 380], {width: 7, height: 14, crisp: false}],      // smaller than 640x400
    [[30, 20], {width: 1, height: 2, crisp: false}],         // never less than a pixel
  ]) {
    assert.deepEqual(CellFit(...room), cell, `a room of ${room.join('x')}`);
  }
});

test('the console is centred on whole device pixels at any pixel ratio', () => {
  for (const ratio of [0.5, 0.67, 0.9, 1, 1.1, 1.25, 1.5, 1.75, 2, 3]) {
    const room = {left: 0, top: 0, width: 1280, height: 720};
    const {cell, device, css} = PlaceConsole(room, ratio);
    assert.equal(device.width, 80 * cell.width);
    assert.equal(device.height, 25 * cell.height);
    for (const edge of ['left', 'top', 'width', 'height']) {
      assert.ok(Number.isInteger(device[edge]), `${edge} at ${ratio}`);
      assert.ok(Math.abs(css[edge] * ratio - device[edge]) < 1e-9, `${edge} at ${ratio}`);
    }
    assert.ok(device.left + device.width <= Math.floor(1280 * ratio) &&
              device.top + device.height <= Math.floor(720 * ratio), `inside the room at ${ratio}`);
    assert.ok(Math.abs(2 * device.left + device.width - Math.floor(1280 * ratio)) <= 1, `centred at ${ratio}`);
  }
});
