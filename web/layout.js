// Where the console goes in the window: the size of a cell in device pixels and the console's place,
// pure arithmetic so it can be tested alone. Loaded by the page and by node.
'use strict';

(() => {
  const Columns = 80;
  const Rows = 25;
  // A crisp console (whole multiples of the 8x16 glyphs) is kept while it is at least this share
  // of the largest console the room allows; below that (a phone, a small laptop) the cell takes
  // any whole number of device pixels at the glyphs' 1:2 aspect, and the glyphs are scaled
  // smoothly.
  const CrispShare = 0.75;

  // The cell for a room of width x height device pixels.
  function CellFit(width, height) {
    const crisp = Math.floor(Math.min(width / (Columns * 8), height / (Rows * 16)));
    const smooth = Math.max(1, Math.floor(Math.min(width / Columns, height / (Rows * 2))));
    if (crisp >= 1 && 8 * crisp >= CrispShare * smooth) {
      return {width: 8 * crisp, height: 16 * crisp, crisp: true};
    }
    return {width: smooth, height: 2 * smooth, crisp: smooth % 8 === 0};
  }

  // The console in a room of the page: `room` is {left, top, width, height} in CSS pixels, `ratio`
  // the device pixel ratio. Gives the cell (device pixels) and the console's box in CSS pixels,
  // centred, with every edge on a whole device pixel.
  function PlaceConsole(room, ratio) {
    const cell = CellFit(Math.floor(room.width * ratio), Math.floor(room.height * ratio));
    const width = Columns * cell.width;
    const height = Rows * cell.height;
    const left = Math.round(room.left * ratio) + Math.max(0, Math.floor((room.width * ratio - width) / 2));
    const top = Math.round(room.top * ratio) + Math.max(0, Math.floor((room.height * ratio - height) / 2));
    return {cell, device: {left, top, width, height},
            css: {left: left / ratio, top: top / ratio, width: width / ratio, height: height / ratio}};
  }

  const exported = {CellFit, PlaceConsole};
  if (typeof module === 'object') module.exports = exported;
  else window.ZentharoLayout = exported;
})();
