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
    const cursor = document.querySelector('#screen .xterm-rows .xterm-cursor');
    const shape = !cursor ? 'hidden' : cursor.classList.contains('xterm-cursor-block') ? 'block' : 'underline';
    return {text, colours, cursor: {row: buffer.cursorY + 1, column: buffer.cursorX + 1, shape}};
  }, Palette);
}

// The screen the screen runner prints: a heading with the cursor, 25 rows of text, a colour map
// of one letter a cell, and the legend of the letters.
export function parseRunnerScreen(output) {
  const lines = output.split('\n');
  const start = lines.findIndex(line => line.startsWith('=== final screen'));
  const cursor = /cursor (\d+),(\d+) (\w+)/.exec(lines[start]);
  const text = lines.slice(start + 1, start + 26);
  const map = lines.slice(start + 27, start + 52);
  const legend = {};
  for (const line of lines.slice(start + 52)) {
    const entry = /^(\S) = (\d+) on (\d+) \(.*?(, blinking)?\)$/.exec(line);
    if (entry) legend[entry[1]] = entry[2] + ' on ' + entry[3] + (entry[4] ? ' blinking' : '');
  }
  const colours = map.map(row => [...row].map(letter => legend[letter]));
  return {text, colours, cursor: {row: Number(cursor[1]), column: Math.min(80, Number(cursor[2])), shape: cursor[3]}};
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
  return differences;
}
