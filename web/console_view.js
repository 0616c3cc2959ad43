// The console drawn on a canvas from the terminal widget's buffer: every cell from the 8x16 bitmaps
// of glyphs.js, at a whole number of device pixels per cell, straight into the canvas's own pixels.
// A cell's pixels come from its own glyph alone (each device pixel takes the share of the glyph's
// pixels it covers), so nothing of one cell runs into the next: no seam between rows at any zoom,
// sharp glyphs where the cell is a multiple of 8x16, smoothly scaled ones elsewhere. Only the rows
// that changed are drawn again. The cursor's cell is drawn, with the cursor, on a canvas of one
// cell laid over the console, which blinks by itself: waiting for a key costs nothing.
'use strict';

(() => {
  const Columns = 80;
  const Rows = 25;
  const GlyphWidth = 8;
  const GlyphHeight = 16;
  // The widget's default colours (the program sends every colour in 24 bits) and, for a colour
  // given as a palette index, the PC's sixteen in the widget's ANSI order.
  const DefaultForeground = 0xaaaaaa;
  const DefaultBackground = 0x000000;
  const AnsiColours = [0x000000, 0xaa0000, 0x00aa00, 0xaa5500, 0x0000aa, 0xaa00aa, 0x00aaaa, 0xaaaaaa,
                       0x555555, 0xff5555, 0x55ff55, 0xffff55, 0x5555ff, 0xff55ff, 0x55ffff, 0xffffff];
  // The PC's cursors: a line over the cell's two lowest pixel rows, or its lower half in insert
  // mode, drawn in the cell's foreground with the character's own pixels there in the background,
  // so the character under it stays readable.
  const CursorTop = {underline: 14, block: 8};

  // 0xRRGGBB as a pixel of an ImageData seen through a little-endian Uint32Array.
  const Pixel = rgb => (0xff000000 | ((rgb & 0xff) << 16) | (rgb & 0xff00) | ((rgb >> 16) & 0xff)) >>> 0;

  function Colour(isDefault, isRgb, value, fallback) {
    if (isDefault) return fallback;
    return isRgb ? value : AnsiColours[value & 15];
  }

  // How much of a device pixel the glyph pixels cover, in sixteenths: for each of the 256 glyphs,
  // the cell's width x height device pixels in rows.
  function Coverage(bits, width, height) {
    // The share of each glyph pixel (column or row) in each device pixel, along one axis.
    const shares = (device, glyph) => Array.from({length: device}, (_, d) => {
      const from = d * glyph / device;
      const to = (d + 1) * glyph / device;
      const parts = [];
      for (let g = Math.floor(from); g < Math.min(glyph, Math.ceil(to)); g++) {
        parts.push([g, (Math.min(to, g + 1) - Math.max(from, g)) * device / glyph]);
      }
      return parts;
    });
    const across = shares(width, GlyphWidth);
    const down = shares(height, GlyphHeight);
    const coverage = new Uint8Array(256 * width * height);
    let at = 0;
    for (let code = 0; code < 256; code++) {
      for (let y = 0; y < height; y++) {
        for (let x = 0; x < width; x++) {
          let sum = 0;
          for (const [gy, wy] of down[y]) {
            const row = bits[code * GlyphHeight + gy];
            for (const [gx, wx] of across[x]) if (row & (0x80 >> gx)) sum += wy * wx;
          }
          coverage[at++] = Math.round(sum * 16);
        }
      }
    }
    return coverage;
  }

  // The seventeen pixels from the background (0) to the foreground (16).
  function Blend(fg, bg, into) {
    for (let level = 0; level <= 16; level++) {
      const mix = shift => Math.round(((bg >> shift) & 0xff) * (16 - level) / 16 +
                                      ((fg >> shift) & 0xff) * level / 16);
      into[level] = Pixel((mix(16) << 16) | (mix(8) << 8) | mix(0));
    }
  }

  class ConsoleView {
    // `canvas` shows the console, `cursorCanvas` (laid over it by the page's style) the cursor's
    // cell.
    constructor(canvas, cursorCanvas, term, glyphs) {
      this.canvas = canvas;
      this.context = canvas.getContext('2d', {alpha: false});
      this.cursorCanvas = cursorCanvas;
      this.cursorContext = cursorCanvas.getContext('2d', {alpha: false});
      this.term = term;
      this.bits = Uint8Array.from(atob(glyphs.bits), c => c.charCodeAt(0));
      this.codes = new Map([...glyphs.chars].map((char, code) => [char, code]));
      this.drawn = new Array(Rows).fill(null);  // what each row was last drawn from
      this.cell = null;
      this.cursor = {shape: 'underline', visible: false};
      this.phase = true;  // the blinking text shown
      this.selection = null;  // {from, to} as cell indices (row * 80 + column), to exclusive
      this.blinkRows = new Set();  // the rows with blinking cells
      this.drawnCursor = null;  // what the cursor's canvas was last drawn from
      this.scratch = term.buffer.active.getNullCell();  // one cell object, reused for every read
      this.blend = new Uint32Array(17);
    }

    // The cell's size in device pixels, and the canvas's store (exactly the device pixels its
    // element covers; the page sets the element's size).
    Resize(cell, deviceWidth, deviceHeight) {
      if (!this.cell || cell.width !== this.cell.width || cell.height !== this.cell.height) {
        this.coverage = Coverage(this.bits, cell.width, cell.height);
        this.image = this.context.createImageData(Columns * cell.width, Rows * cell.height);
        this.pixels = new Uint32Array(this.image.data.buffer);
        this.cursorImage = this.cursorContext.createImageData(cell.width, cell.height);
        this.cursorPixels = new Uint32Array(this.cursorImage.data.buffer);
        this.cursorCanvas.width = cell.width;
        this.cursorCanvas.height = cell.height;
      }
      this.cell = cell;
      this.canvas.width = deviceWidth;
      this.canvas.height = deviceHeight;
      this.context.fillStyle = '#000';
      this.context.fillRect(0, 0, deviceWidth, deviceHeight);
      this.drawnCursor = null;
      this.Draw(true);
    }

    // Some cell blinks.
    get blinking() {
      return this.blinkRows.size > 0;
    }

    // Where the cursor is drawn, 0-based, with the column past the end shown in the last one.
    CursorCell() {
      const buffer = this.term.buffer.active;
      return {row: buffer.cursorY, column: Math.min(Columns - 1, buffer.cursorX)};
    }

    // Draws the rows that changed since they were last drawn (all of them when `everything`),
    // looking only at `rows` when given, and the cursor.
    Draw(everything = false, rows = null) {
      if (!this.cell) return false;  // not placed yet
      const buffer = this.term.buffer.active;
      let first = Rows;
      let last = -1;
      for (let row = 0; row < Rows; row++) {
        if (rows && !rows.has(row)) continue;
        const key = this.RowKey(buffer.getLine(row), row);
        if (!everything && key === this.drawn[row]) continue;
        this.drawn[row] = key;
        this.DrawRow(buffer.getLine(row), row);
        first = Math.min(first, row);
        last = row;
      }
      if (last >= 0) {
        const {width: cw, height: ch} = this.cell;
        this.context.putImageData(this.image, 0, 0, 0, first * ch, Columns * cw, (last - first + 1) * ch);
      }
      return this.DrawCursor() || last >= 0;
    }

    // Everything a row's pixels depend on, as a string, so an unchanged row is not drawn again.
    RowKey(line, row) {
      let key = '';
      let blinks = false;
      for (let column = 0; column < Columns; column++) {
        const cell = line.getCell(column, this.scratch);
        key += (cell.getChars() || ' ') + cell.getFgColor() + ',' + cell.getBgColor() + ',' +
               cell.getFgColorMode() + cell.getBgColorMode() + cell.isInverse() + cell.isBlink() + ';';
        blinks = blinks || cell.isBlink() !== 0;
      }
      if (blinks) this.blinkRows.add(row);
      else this.blinkRows.delete(row);
      const selected = this.selection && this.selection.from < (row + 1) * Columns &&
                       this.selection.to > row * Columns;
      if (selected) key += 'selection ' + this.selection.from + '-' + this.selection.to;
      if (blinks) key += 'blink ' + this.phase;
      return key;
    }

    DrawRow(line, row) {
      const {width: cw, height: ch} = this.cell;
      for (let column = 0; column < Columns; column++) {
        this.DrawCell(line.getCell(column, this.scratch), row * Columns + column, this.pixels,
                      (row * ch * Columns + column) * cw, Columns * cw, ch);
      }
    }

    // Draws a cell into pixels from `at` on, `stride` pixels a row; from its pixel row
    // `cursorTop` on, the cursor's inversion.
    DrawCell(cell, index, pixels, at, stride, cursorTop) {
      const {width: cw, height: ch} = this.cell;
      let fg = Colour(cell.isFgDefault(), cell.isFgRGB(), cell.getFgColor(), DefaultForeground);
      let bg = Colour(cell.isBgDefault(), cell.isBgRGB(), cell.getBgColor(), DefaultBackground);
      const selected = this.selection !== null && index >= this.selection.from &&
                       index < this.selection.to;
      if ((cell.isInverse() !== 0) !== selected) [fg, bg] = [bg, fg];
      Blend(fg, bg, this.blend);
      const hidden = cell.isBlink() !== 0 && !this.phase;
      const code = hidden ? 0 : (this.codes.get(cell.getChars() || ' ') ?? 0);
      let from = code * cw * ch;
      for (let y = 0; y < ch; y++) {
        let to = at + y * stride;
        const inverted = y >= cursorTop;
        for (let x = 0; x < cw; x++) {
          const level = this.coverage[from++];
          pixels[to++] = this.blend[inverted ? 16 - level : level];
        }
      }
    }

    // The cursor's canvas: its cell with the cursor, over the cell.
    DrawCursor() {
      const {row, column} = this.CursorCell();
      const {width: cw, height: ch} = this.cell;
      const scale = 1 / (window.devicePixelRatio || 1);  // CSS pixels a device pixel
      const line = this.term.buffer.active.getLine(row);
      const key = this.drawn[row] + this.cursor.shape + row + ',' + column + ',' + cw + ',' + scale;
      if (key !== this.drawnCursor) {
        this.drawnCursor = key;
        const top = Math.round((CursorTop[this.cursor.shape] ?? 14) * ch / GlyphHeight);
        this.DrawCell(line.getCell(column, this.scratch), row * Columns + column, this.cursorPixels,
                      0, cw, top);
        this.cursorContext.putImageData(this.cursorImage, 0, 0);
        Object.assign(this.cursorCanvas.style, {left: column * cw * scale + 'px', top: row * ch * scale + 'px',
                                                width: cw * scale + 'px', height: ch * scale + 'px'});
      }
      // Shown while the program reads; its blink is the page's style's animation of its opacity,
      // which the browser runs without the page (nothing is drawn or run for it) and stops in a
      // hidden tab.
      if (this.cursorCanvas.classList.contains('on') === this.cursor.visible) return false;
      this.cursorCanvas.classList.toggle('on', this.cursor.visible);
      return true;
    }

    // The blink starts again in its shown phase (after every change, as the PC's cursor does).
    RestartBlink() {
      for (const animation of this.cursorCanvas.getAnimations()) animation.currentTime = 0;
    }

    // Whether the cursor is seen at this instant.
    CursorShown() {
      if (!this.cursor.visible) return false;
      const [blink] = this.cursorCanvas.getAnimations();
      if (!blink) return true;  // steady
      const period = blink.effect.getComputedTiming().duration;
      return blink.currentTime % period < period / 2;
    }

    // The blinking text's next phase: its rows drawn again, shown or not.
    Blink() {
      this.phase = !this.phase;
      this.Draw(false, this.blinkRows);
    }

    // The cell under a point of the page (clientX, clientY), clamped to the console.
    CellAt(x, y) {
      const box = this.canvas.getBoundingClientRect();
      const ratio = this.canvas.width / box.width;
      const column = Math.floor((x - box.left) * ratio / this.cell.width);
      const row = Math.floor((y - box.top) * ratio / this.cell.height);
      return {row: Math.max(0, Math.min(Rows - 1, row)),
              column: Math.max(0, Math.min(Columns - 1, column))};
    }

    // Selects the cells from one to another (either order, both included); null clears.
    Select(from, to) {
      if (!from) {
        this.selection = null;
      } else {
        const a = from.row * Columns + from.column;
        const b = to.row * Columns + to.column;
        this.selection = {from: Math.min(a, b), to: Math.max(a, b) + 1};
      }
      this.Draw();
    }

    // The selected text, row by row, without the blanks that end each row.
    SelectedText() {
      if (!this.selection) return '';
      const buffer = this.term.buffer.active;
      const rows = [];
      for (let row = Math.floor(this.selection.from / Columns); row * Columns < this.selection.to; row++) {
        const start = Math.max(0, this.selection.from - row * Columns);
        const end = Math.min(Columns, this.selection.to - row * Columns);
        rows.push(buffer.getLine(row).translateToString(false, start, end).replace(/\s+$/, ''));
      }
      return rows.join('\n');
    }
  }

  window.ZentharoConsoleView = ConsoleView;
})();
