// The page's console in windows of every kind: at each device pixel ratio (a browser's zoom or a
// screen's scaling) every cell edge lies on a whole device pixel, so a column of cells of one colour
// has no seam and the box lines are unbroken; on a phone, upright and on its side, the whole
// console shows and its key bar works; and what a screen reader is given.
//
//   node layout.test.mjs SITE_DIR SCREEN_RUNNER

import {execFileSync} from 'node:child_process';
import {resolve} from 'node:path';
import {serve} from './static_server.mjs';
import {readScreen, readPixels, takeScreenshot, parseRunnerScreen, compareScreens} from './screen.mjs';
import {checks, launch, openPage as open, requireTools, settled} from './browser.mjs';

const [site, runner] = process.argv.slice(2).map(p => p && resolve(p));
if (!runner) {
  console.error('usage: node layout.test.mjs SITE_DIR SCREEN_RUNNER');
  process.exit(2);
}
requireTools('layout tests');
const {check, failures, finish} = checks('layout tests');

const runScreen = keys => parseRunnerScreen(execFileSync(runner, ['--final'], {encoding: 'utf8', input: keys}));
const server = await serve(site);
const browser = await launch();
const openPage = viewport => open(browser, server.url + 'index.html', error => failures.push(error),
                                  page => page.setViewport(viewport));

// Within the browser's layout unit (1/64 CSS pixel) of a whole device pixel.
const whole = value => Math.abs(value - Math.round(value)) < 0.05;
const hex = value => '#' + value.toString(16).padStart(6, '0');

try {
  // Zoom from 50 % to 300 %, and the scalings screens use.
  for (const ratio of [0.5, 0.67, 0.9, 1, 1.1, 1.25, 1.5, 1.75, 2, 3]) {
    const page = await openPage({width: 1280, height: 800, deviceScaleFactor: ratio});
    await page.keyboard.press('Enter');
    await settled(page);
    await takeScreenshot(page);
    const {box, store} = await page.evaluate(() => ({box: window.zentharoShot.box,
        store: {width: document.getElementById('console').width,
                height: document.getElementById('console').height}}));
    const cellWidth = box.width / 80;
    const cellHeight = box.height / 25;
    check([box.left, box.top, box.width, box.height, cellWidth, cellHeight].every(whole) &&
          store.width === Math.round(box.width) && store.height === Math.round(box.height),
          `at ${ratio}: the console and its cells lie on whole device pixels, one picture pixel to ` +
          `one screen pixel ${JSON.stringify({box, store})}`);
    // A column of blank cells of one background colour from row 2 to row 23 (the menu's surround):
    // one colour through every pixel of it, so no seam between rows.
    const screen = await readScreen(page);
    const plain = (row, column) => screen.text[row][column] === ' ' &&
        screen.colours[row][column] === screen.colours[1][0];
    const column = [...Array(80).keys()].find(c => [...Array(22).keys()].every(r => plain(r + 1, c)));
    const {colour, seams} = await page.evaluate((column, cellWidth, cellHeight) => {
      const {at, box} = window.zentharoShot;
      const x = box.left + (column + 0.5) * cellWidth;
      const colour = at(x, box.top + 1.5 * cellHeight);
      const seams = [];
      for (let y = Math.round(box.top + cellHeight); y < Math.round(box.top + 23 * cellHeight); y++) {
        if (at(x, y) !== colour) seams.push(y + ': #' + at(x, y).toString(16).padStart(6, '0'));
      }
      return {colour, seams};
    }, column, cellWidth, cellHeight);
    check(column !== undefined && seams.length === 0,
          `at ${ratio}: column ${column + 1} of the menu's surround is ${hex(colour)} from row 2 to ` +
          `row 23 ${seams.slice(0, 4).join(' ')}`);
    const {horizontal, vertical} = await readPixels(page);
    check(horizontal && horizontal.lines >= 2 && horizontal.unbroken && vertical &&
          vertical.lines >= 2 && vertical.unbroken,
          `at ${ratio}: the menu's double lines are unbroken ${JSON.stringify({horizontal, vertical})}`);
    await page.close();
  }

  // A phone upright and on its side: the whole console inside the window, at least three quarters
  // of the largest 8:5 box the window holds, and the key bar's keys typed as keys.
  for (const [width, height] of [[390, 844], [844, 390]]) {
    const page = await openPage({width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
    const box = await page.$eval('#console', element => element.getBoundingClientRect().toJSON());
    const allowed = Math.min(width, height * 8 / 5);
    check(box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height &&
          box.width >= 0.75 * allowed,
          `a ${width}x${height} phone shows the whole console, ${box.width.toFixed(0)} of at most ` +
          `${allowed.toFixed(0)} pixels wide ${JSON.stringify(box)}`);
    const bar = await page.$eval('#keybar', element => !element.hidden && element.getBoundingClientRect().toJSON());
    check(bar && (bar.top >= box.bottom || bar.left >= box.right),
          `a ${width}x${height} phone has a key bar beside or below the console ${JSON.stringify(bar)}`);
    const tap = async name => {
      await page.tap(`#keybar button[aria-label="${name}"]`);
      await settled(page);
    };
    await page.tap('#console');
    await page.keyboard.press('Enter');
    await settled(page);
    await page.keyboard.type('123');
    await settled(page);
    for (const name of ['Left arrow', 'Left arrow', 'Delete', 'Insert']) await tap(name);
    await page.keyboard.type('9');
    await settled(page);
    const edited = compareScreens(await readScreen(page), runScreen('\n123<Left><Left><Del><Ins>9'));
    check(edited.length === 0, `a ${width}x${height} phone: the key bar's Left, Del and Ins edit the field ` +
          edited.slice(0, 3).join('; '));
    await tap('Escape');
    const cleared = compareScreens(await readScreen(page), runScreen('\n123<Left><Left><Del><Ins>9<Esc>'));
    check(cleared.length === 0, `a ${width}x${height} phone: the key bar's Esc clears the field ` +
          cleared.slice(0, 3).join('; '));
    await page.close();
  }

  // A screen reader gets the screen's words, not its box lines, and the input is named by the
  // question on its row.
  const page = await openPage({width: 1280, height: 800});
  const names = [];
  const collect = node => {
    if (node.name) names.push(node.name);
    for (const child of node.children || []) collect(child);
  };
  const typed = text => [...text.replace(/\n/g, '\r')].map(c => c === '\r' ? 'Enter' : c);
  for (const [what, keys, words, question] of [
    ['the main menu', '\n', ['MAIN MENU', 'Calculate an RC time constant.', 'Quit this program.'],
     'Selection is'],
    ['choice 1\'s form', '1\n', ['RC TIME CONSTANT'], 'Resistance (in ohms)='],
    ['choice 1\'s table', '1000\nu\n1\n10\n',
     ['1 time constant= .001 seconds', 'At 1 time constant: 3.7 volts 6.3 volts .0037 amps',
      'Press <ENTER> to return to the MAIN MENU.'], null],
  ]) {
    for (const key of typed(keys)) await page.keyboard.press(key);
    await settled(page);
    names.length = 0;
    collect(await page.accessibility.snapshot({interestingOnly: false}));
    const text = names.join('\n');
    const missing = words.filter(word => !text.includes(word));
    const boxes = text.match(/[\u2500-\u259f\u25a0]{3,}/);
    check(missing.length === 0 && !boxes,
          `at ${what} the accessibility tree holds the screen's words and no box lines ` +
          JSON.stringify({missing, boxes: boxes && boxes[0]}));
    if (!question) continue;
    const focused = await page.accessibility.snapshot({root: await page.$('#input')});
    check(focused && focused.focused && focused.name.includes(question),
          `at ${what} the focused input is named by its question: ${JSON.stringify(focused)}`);
  }
  await page.close();
} finally {
  await browser.close();
  server.close();
}

finish();
