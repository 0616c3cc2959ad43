// The page's screen read from the terminal widget, the screen runner's screen read from its
// output, and the cells in which they differ.

// The PC palette, as the program sends it in 24-bit colour.
const Palette = [0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
                 0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff];

// Every cell of the page's screen: its text, its colours (as "F on B" with PC colour numbers, or
// the widget's colour when it is no PC colour), and the cursor as the page draws it.
export async function readScreen(page) {
  return page.evaluate(async palette => {
    // The widget draws on the next animation frame after taking the bytes.
    await new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    const term = window.zentharoPage.terminal;
    const buffer = term.buffer.active;
    const colour = (isRgb, isDefault, value, fallback) => {
      if (isDefault) return fallback;
      if (!isRgb) return 'palette ' + value;
      const index = palette.indexOf(value);
      return index >= 0 ? index : '#' + value.toString(16).padStart(6, '0');
    };
    const text = [];
    const colours = [];
    for (let row = 0; row < 25; row++) {
      const line = buffer.getLine(row);
      let rowText = '';
      const rowColours = [];
      for (let column = 0; column < 80; column++) {
        const cell = line.getCell(column);
        rowText += cell.getChars() || ' ';
        const fg = colour(cell.isFgRGB(), cell.isFgDefault(), cell.getFgColor(), 'default');
        const bg = colour(cell.isBgRGB(), cell.isBgDefault(), cell.getBgColor(), 'default');
        rowColours.push(fg + ' on ' + bg + (cell.isBlink() ? ' blinking' : ''));
      }
      text.push(rowText);
      colours.push(rowColours);
    }
    const {shape} = window.zentharoPage.cursor();
    return {text, colours, bells: window.zentharoPage.bells(),
            cursor: {row: buffer.cursorY + 1, column: buffer.cursorX + 1, shape}};
  }, Palette);
}

// The screen the screen runner prints: a heading with the cursor, 25 rows of text, a colour map
// of one letter a cell, and the legend of the letters.
export function parseRunnerScreen(output) {
  const lines = output.split('\n');
  const start = lines.findIndex(line => line.startsWith('=== final screen'));
  const cursor = /cursor (\d+),(\d+) (\w+)/.exec(lines[start]);
  const bells = Number(/bells (\d+)/.exec(lines[start])[1]);
  const text = lines.slice(start + 1, start + 26);
  const map = lines.slice(start + 27, start + 52);
  const legend = {};
  for (const line of lines.slice(start + 52)) {
    const entry = /^(\S) = (\d+) on (\d+) \(.*?(, blinking)?\)$/.exec(line);
    if (entry) legend[entry[1]] = entry[2] + ' on ' + entry[3] + (entry[4] ? ' blinking' : '');
  }
  const colours = map.map(row => [...row].map(letter => legend[letter]));
  return {text, colours, bells,
          cursor: {row: Number(cursor[1]), column: Math.min(80, Number(cursor[2])), shape: cursor[3]}};
}

// A line for each cell (and the cursor) that differs.
export function compareScreens(shown, expected) {
  const differences = [];
  for (let row = 0; row < 25; row++) {
    const shownChars = [...shown.text[row]];
    const expectedChars = [...expected.text[row]];
    for (let column = 0; column < 80; column++) {
      const where = 'row ' + (row + 1) + ' column ' + (column + 1) + ': ';
      if (shownChars[column] !== expectedChars[column])
        differences.push(where + JSON.stringify(shownChars[column]) + ' instead of ' + JSON.stringify(expectedChars[column]));
      if (shown.colours[row][column] !== expected.colours[row][column])
        differences.push(where + shown.colours[row][column] + ' instead of ' + expected.colours[row][column]);
    }
  }
  const {cursor} = expected;
  const same = shown.cursor.shape === cursor.shape &&
      (cursor.shape === 'hidden' || (shown.cursor.row === cursor.row && shown.cursor.column === cursor.column));
  if (!same) differences.push('cursor ' + JSON.stringify(shown.cursor) + ' instead of ' + JSON.stringify(cursor));
  if (shown.bells !== expected.bells) differences.push(shown.bells + ' bells instead of ' + expected.bells);
  return differences;
}

// A screenshot of the page, kept in the page as window.zentharoShot: `at(x, y)` gives the colour
// (0xRRGGBB) of a device pixel, and `box` the console's box in device pixels.
export async function takeScreenshot(page) {
  const png = await page.screenshot({encoding: 'base64'});
  await page.evaluate(async png => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const at = (x, y) => {
      const i = (Math.floor(y) * image.width + Math.floor(x)) * 4;
      return (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
    };
    const ratio = window.devicePixelRatio;
    const css = document.getElementById('console').getBoundingClientRect();
    const box = {left: css.left * ratio, top: css.top * ratio, width: css.width * ratio,
                 height: css.height * ratio};
    window.zentharoShot = {at, box};
  }, png);
}

// What a screenshot of the page shows, by its pixels: a run of double horizontal lines drawn as two
// lines unbroken from the first cell to the last, a double vertical line unbroken from the top of
// its cell to the bottom, and the cursor's cell with its bottom pixels in the cell's foreground
// colour (its middle in the background colour, for a blank cell).
export async function readPixels(page) {
  // The cursor blinks; the picture is taken just after it has come on.
  await page.waitForFunction(() => !window.zentharoPage.cursorShown(), {polling: 5});
  await page.waitForFunction(() => window.zentharoPage.cursorShown(), {polling: 5});
  await takeScreenshot(page);
  return page.evaluate(() => {
    const {at} = window.zentharoShot;
    const term = window.zentharoPage.terminal;
    const buffer = term.buffer.active;
    // The console's box in whole device pixels, which the screenshot is made of.
    const box = Object.fromEntries(Object.entries(window.zentharoShot.box)
        .map(([edge, value]) => [edge, Math.round(value)]));
    const width = box.width / 80;
    const height = box.height / 25;
    const left = column => box.left + column * width;
    const top = row => box.top + row * height;
    const cell = (row, column) => buffer.getLine(row).getCell(column);
    const foreground = c => c.isFgRGB() ? c.getFgColor() : 0xaaaaaa;  // else the widget's default
    const background = c => c.isBgRGB() ? c.getBgColor() : 0x000000;

    const result = {cell: [width, height]};
    // The longest run of double horizontal lines on the screen.
    let run = null;
    for (let row = 0; row < 25; row++) {
      const text = buffer.getLine(row).translateToString();
      for (const found of text.matchAll(/═+/g)) {
        if (!run || found[0].length > run.length) run = {row, first: found.index, length: found[0].length};
      }
    }
    if (run) {
      const colour = foreground(cell(run.row, run.first));
      const x = left(run.first) + width / 2;
      const lines = [];
      for (let y = top(run.row); y < top(run.row + 1); y++) if (at(x, y) === colour) lines.push(y);
      const unbroken = lines.every(y => {
        for (let px = left(run.first); px < left(run.first + run.length); px++) if (at(px, y) !== colour) return false;
        return true;
      });
      result.horizontal = {cells: run.length, lines: lines.length, unbroken};
    }
    // A double vertical line.
    for (let row = 0; row < 25 && !result.vertical; row++) {
      const column = buffer.getLine(row).translateToString().indexOf('║');
      if (column < 0) continue;
      const colour = foreground(cell(row, column));
      const y = top(row) + height / 2;
      const lines = [];
      for (let x = left(column); x < left(column + 1); x++) if (at(x, y) === colour) lines.push(x);
      const unbroken = lines.every(x => {
        for (let py = top(row); py < top(row + 1); py++) if (at(x, py) !== colour) return false;
        return true;
      });
      result.vertical = {lines: lines.length, unbroken};
    }
    // The cursor's cell.
    const under = cell(buffer.cursorY, buffer.cursorX);
    const x = left(buffer.cursorX) + width / 2;
    result.cursor = {
      blank: (under.getChars() || ' ') === ' ',
      bottom: at(x, top(buffer.cursorY + 1) - 1) === foreground(under),
      middle: at(x, top(buffer.cursorY) + height / 2) === background(under),
    };
    return result;
  });
}
