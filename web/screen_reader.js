// What a screen reader gets of the console, which the page draws on a canvas hidden from it: the
// screen's words row by row, an announcement of what changed each time the program waits for a
// key, and the input named by the question the cursor stands at. Loaded by the page and by node.
'use strict';

(() => {
  // Box drawing, block elements (the shadows) and geometric shapes such as the square.
  const Drawing = /[\u2500-\u25ff]/g;
  // A word of three or more dashes or equals signs: a rule under a table's heading.
  const Rule = /^(-{3,}|={3,})$/;
  const NoQuestion = 'Zentharo console';

  // A row's words: its text without the drawing, blanks collapsed, trimmed.
  function RowWords(text) {
    const words = text.replace(Drawing, ' ').split(/\s+/);
    return words.filter(word => word && !Rule.test(word)).join(' ');
  }

  class Reader {
    // rowsElement holds an element for each row with words, liveElement is a polite live region,
    // input the textarea the keys are typed into.
    constructor(rowsElement, liveElement, input) {
      this.rowsElement = rowsElement;
      this.liveElement = liveElement;
      this.input = input;
      this.rows = [];      // each row's text at the last update
      this.words = [];     // each row's words at the last update
      this.elements = [];  // the element showing each row with words
      this.cursor = null;  // the cursor at the last update, null before the first
      this.name = null;    // the input's name
    }

    // The screen as it is when the program waits for a key: 25 rows of text and the cursor
    // ({row, column, visible}, from 0). Does no DOM work for what has not changed.
    update(rows, cursor) {
      const words = rows.map(RowWords);
      const changed = [];
      let used = 0;  // rows with words before or now
      words.forEach((text, row) => {
        const before = this.words[row] || '';
        if (text || before) used++;
        if (text !== before) changed.push(row);
      });
      for (const row of changed) this.ShowRow(row, words[row]);
      const echo = this.Echo(rows, cursor);
      // A new screen (the first one among them) has changed in most of its rows.
      const newScreen = changed.length * 2 > used;
      const typed = echo ? cursor.row : -1;
      const told = newScreen ? words : changed.filter(row => row !== typed).map(row => words[row]);
      this.Announce(told.filter(Boolean).join('\n'));
      // Typing keeps the name the question gave, rather than add the answer to it.
      if (!echo) {
        const question = cursor.visible && RowWords(rows[cursor.row].slice(0, cursor.column));
        this.Name(question || NoQuestion);
      }
      this.rows = rows.slice();
      this.words = words;
      this.cursor = {...cursor};
    }

    // Whether the cursor's row changed by typing alone: the cursor is on the row it was on, and
    // the row's text left of the nearer to the start of its two columns is as it was.
    Echo(rows, cursor) {
      const last = this.cursor;
      if (!last || !last.visible || !cursor.visible || last.row !== cursor.row) return false;
      const column = Math.min(last.column, cursor.column);
      return rows[cursor.row].slice(0, column) === this.rows[cursor.row].slice(0, column);
    }

    // Gives a row's element its new words, adds it in screen order, or removes it.
    ShowRow(row, text) {
      const element = this.elements[row];
      if (element && !text) {
        this.rowsElement.removeChild(element);
        this.elements[row] = undefined;
      } else if (element) {
        element.textContent = text;
      } else if (text) {
        const created = this.rowsElement.ownerDocument.createElement('div');
        created.textContent = text;
        const next = this.elements.slice(row + 1).find(Boolean) || null;
        this.rowsElement.insertBefore(created, next);
        this.elements[row] = created;
      }
    }

    // Emptied first, so that the same text again is announced again.
    Announce(text) {
      if (!text) return;
      this.liveElement.textContent = '';
      this.liveElement.textContent = text;
    }

    Name(name) {
      if (name === this.name) return;
      this.input.setAttribute('aria-label', name);
      this.name = name;
    }
  }

  const exported = {RowWords, Reader};
  if (typeof module === 'object') module.exports = exported;
  else window.ZentharoReader = exported;
})();
