// The page around the program: the terminal widget interpreting what the program writes, the
// console drawn from it on a canvas, the keys typed handed to the program, and the page's own
// behaviour (fitting the window, focus, copy, the bell, a key bar on touch screens, what a screen
// reader is told, the end of the program and starting it again).
'use strict';

(() => {
  const BlinkMilliseconds = 530;
  const FlashMilliseconds = 100;
  // At most three flashes (and tones) a second, however fast the program beeps.
  const BellGapMilliseconds = 400;
  const BellSetting = 'zentharo-bell';

  const screen = document.getElementById('screen');
  const canvas = document.getElementById('console');
  const input = document.getElementById('input');
  const info = document.getElementById('info');
  const status = document.getElementById('status');
  const keybar = document.getElementById('keybar');
  const bellSwitch = document.getElementById('bell-switch');

  // The widget interprets the program's VT bytes into its buffer; it is never opened, as the page
  // draws the console and reads the keys itself.
  const term = new Terminal({cols: 80, rows: 25, scrollback: 0});
  const view = new ZentharoConsoleView(canvas, document.getElementById('cursor'), term,
                                      ZentharoGlyphs);
  const reader = new ZentharoReader.Reader(document.getElementById('reader'),
                                           document.getElementById('announce'), input);
  // The cursor: shown or hidden (DECTCEM) and its shape (DECSCUSR), seen as the widget parses
  // them (returning false lets the widget handle them too).
  term.parser.registerCsiHandler({prefix: '?', final: 'h'}, params => {
    if (params.includes(25)) view.cursor.visible = true;
    return false;
  });
  term.parser.registerCsiHandler({prefix: '?', final: 'l'}, params => {
    if (params.includes(25)) view.cursor.visible = false;
    return false;
  });
  term.parser.registerCsiHandler({intermediates: ' ', final: 'q'}, params => {
    view.cursor.shape = params[0] === 3 || params[0] === 4 ? 'underline' : 'block';
    return false;
  });

  // What the program and the tests see of the page.
  const state = {
    running: false,
    waiting: false,      // the program waits for keys with no time limit
    pendingWrites: 0,    // screen updates handed to the widget but not yet drawn
    exitStatus: null,
    starts: 0,
    bells: 0,
    flashes: 0,
    typed: false,        // something was typed since the screen last changed
    screenKey: null,     // the screen but the cursor's row, when the program last waited
    firstScreenAt: null,  // when the first screen had been drawn (ms since loading)
    keyAt: null,          // when the last key was pressed
    writtenAt: null,      // when the last screen update had been taken by the widget
    paintedAt: null,      // when the last screen update had been drawn
  };
  window.zentharoPage = {
    // True when everything typed has been taken and drawn and the program waits for a key (or
    // has ended).
    settled: () => state.pendingWrites === 0 && (!state.running || (state.waiting && queue.length === 0)),
    exitStatus: () => state.exitStatus,
    starts: () => state.starts,
    bells: () => state.bells,
    flashes: () => state.flashes,
    cursor: () => ({shape: view.cursor.visible ? view.cursor.shape : 'hidden', ...view.CursorCell()}),
    cursorShown: () => view.CursorShown(),
    select: (column, row, length) => view.Select({row, column}, {row, column: column + length - 1}),
    selectedText: () => view.SelectedText(),
    timings: () => ({firstScreen: state.firstScreenAt, key: state.keyAt, written: state.writtenAt,
                     painted: state.paintedAt}),
    terminal: term,
  };

  // The key bytes typed but not yet taken by the program, and the program's wait for them.
  let queue = [];
  let wake = null;
  const encoder = new TextEncoder();

  function Take(capacity) {
    const bytes = Uint8Array.from(queue.slice(0, capacity));
    queue = queue.slice(bytes.length);
    return bytes;
  }

  // Every key reaches the program through here, once. After the program has ended a key starts it
  // again instead.
  function Type(text) {
    if (!state.running) {
      if (state.exitStatus !== null) Start();
      return;
    }
    if (text === '') return;
    state.typed = true;
    queue.push(...encoder.encode(text));
    if (wake) wake();
  }

  // ---- Keys ----
  // A key press is either the program's key, typed from its keydown and cancelled there (so the
  // browser inserts nothing and no input event follows), or text, which the browser inserts into
  // the input and which is typed from there (input events and the end of a composition). Which
  // path a key takes depends on the key alone, never on timing, so nothing is typed twice.
  const Finals = {ArrowUp: 'A', ArrowDown: 'B', ArrowRight: 'C', ArrowLeft: 'D', Home: 'H', End: 'F'};
  const Tildes = {Insert: 2, Delete: 3, PageUp: 5, PageDown: 6};
  const BrowserKeys = new Set(['F5', 'F6', 'F11', 'F12']);
  const ControlPunctuation = {'[': '\x1b', '\\': '\x1c', ']': '\x1d'};

  // The bytes of a keydown: a string to type ('' for a key that does nothing here), or undefined
  // to leave the key to the browser (text, which arrives as an input event, and the browser's own
  // keys).
  function KeyBytes(event) {
    const {key, ctrlKey: ctrl, altKey: alt, shiftKey: shift, metaKey: meta} = event;
    if (meta || BrowserKeys.has(key)) return undefined;
    const modifiers = 1 + (shift ? 1 : 0) + (alt ? 2 : 0) + (ctrl ? 4 : 0);
    if (key in Finals) return modifiers > 1 ? '\x1b[1;' + modifiers + Finals[key] : '\x1b[' + Finals[key];
    if (key in Tildes) return '\x1b[' + Tildes[key] + (modifiers > 1 ? ';' + modifiers : '') + '~';
    if (/^F\d+$/.test(key)) return '';  // no function key means anything to the program
    switch (key) {
      case 'Enter': return '\r';
      case 'Backspace': return '\x7f';
      case 'Escape': return '\x1b';
      case 'Tab': return ctrl || alt ? undefined : shift ? '' : '\t';
    }
    if (!ctrl || alt || [...key].length !== 1) return undefined;  // text (AltGr is Ctrl+Alt)
    if (shift) return undefined;  // Ctrl+Shift+R reloads; the others are the browser's too
    const letter = /^[a-z]$/i.test(key) ? key.toLowerCase() : /^Key[A-Z]$/.test(event.code) ?
        event.code.slice(3).toLowerCase() : null;
    if (letter === 'v') return undefined;  // paste
    if (letter) return String.fromCharCode(letter.charCodeAt(0) - 96);
    return ControlPunctuation[key];  // others (zoom with Ctrl and +, - or 0) stay the browser's
  }

  // Ctrl+C copies when there is a selection; without one it is the program's break key.
  function Copy() {
    const text = view.SelectedText();
    if (navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {});
    return navigator.clipboard !== undefined;
  }

  input.addEventListener('keydown', event => {
    // A key inside a composition, or a soft keyboard's or an IME's stand-in (229, "Unidentified",
    // "Process"), or a dead key: what it types comes from the input events.
    if (event.isComposing || event.keyCode === 229 || event.key === 'Unidentified' ||
        event.key === 'Process' || event.key === 'Dead') return;
    const copyKey = (event.ctrlKey || event.metaKey) && !event.altKey && event.code === 'KeyC';
    if (copyKey && view.selection) {
      if (Copy()) event.preventDefault();  // else the browser's copy event takes it
      return;
    }
    const bytes = KeyBytes(event);
    if (bytes === undefined) return;
    event.preventDefault();
    if (view.selection) view.Select(null);
    Type(bytes);
  });

  // Editing that is not text insertion comes as beforeinput from soft keyboards and IMEs (their
  // keydown says 229): Backspace, Delete and Enter, typed as the keys and cancelled.
  const EditingKeys = {deleteContentBackward: '\x7f', deleteContentForward: '\x1b[3~',
                       insertLineBreak: '\r', insertParagraph: '\r'};
  input.addEventListener('beforeinput', event => {
    if (event.isComposing || !(event.inputType in EditingKeys)) return;
    event.preventDefault();
    Type(EditingKeys[event.inputType]);
  });

  // Text: whatever the browser put into the input, once no composition is under way. The input is
  // emptied as it is taken, so text is taken once whichever event sees it first.
  let composing = false;
  function TakeText() {
    if (composing || input.value === '') return;
    const text = input.value.replace(/\r\n?|\n/g, '\r');
    input.value = '';
    Type(text);
  }
  input.addEventListener('input', TakeText);
  input.addEventListener('compositionstart', () => { composing = true; });
  input.addEventListener('compositionend', () => {
    composing = false;
    TakeText();
  });

  // A paste is typed text, its line breaks Enter.
  input.addEventListener('paste', event => {
    event.preventDefault();
    Type(event.clipboardData.getData('text/plain').replace(/\r\n?|\n/g, '\r'));
  });
  input.addEventListener('drop', event => event.preventDefault());
  document.addEventListener('copy', event => {
    if (!view.selection) return;
    event.clipboardData.setData('text/plain', view.SelectedText());
    event.preventDefault();
  });
  document.addEventListener('keydown', event => { state.keyAt = event.timeStamp; }, true);

  // ---- The mouse and touch: a click or tap gives the keys back (and brings up a soft keyboard);
  // a drag selects, a double click selects a word. ----
  let anchor = null;
  canvas.addEventListener('mousedown', event => {
    if (event.button !== 0) return;
    event.preventDefault();
    anchor = view.CellAt(event.clientX, event.clientY);
    if (view.selection) view.Select(null);
  });
  window.addEventListener('mousemove', event => {
    if (anchor && event.buttons & 1) view.Select(anchor, view.CellAt(event.clientX, event.clientY));
  });
  window.addEventListener('mouseup', () => { anchor = null; });
  canvas.addEventListener('dblclick', event => {
    const {row, column} = view.CellAt(event.clientX, event.clientY);
    const text = term.buffer.active.getLine(row).translateToString(false);
    if (text[column] === ' ') return;
    let first = column;
    let last = column;
    while (first > 0 && text[first - 1] !== ' ') first--;
    while (last < 79 && text[last + 1] !== ' ') last++;
    view.Select({row, column: first}, {row, column: last});
  });
  document.addEventListener('click', event => {
    if (!event.target.closest('label')) input.focus();  // the bell's switch keeps its click
  });

  // ---- The key bar: the keys a phone's keyboard lacks. Its buttons never take the focus, so the
  // soft keyboard stays up. ----
  keybar.addEventListener('pointerdown', event => event.preventDefault());
  keybar.addEventListener('mousedown', event => event.preventDefault());
  keybar.addEventListener('click', event => {
    const button = event.target.closest('button');
    if (!button) return;
    event.stopPropagation();
    Type(KeyBytes({key: button.dataset.key, ctrlKey: 'ctrl' in button.dataset}));
  });

  // ---- Focus: unfocused, the console is dimmed and says how to type. ----
  function ShowFocus() {
    screen.classList.toggle('unfocused', document.activeElement !== input);
  }
  input.addEventListener('focus', ShowFocus);
  input.addEventListener('blur', ShowFocus);

  // ---- The bell: a frame around the console and a short tone, at most three a second, no flash
  // when the user asks for reduced motion, neither when switched off. ----
  const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
  let audio = null;
  let lastBell = -Infinity;
  try {
    bellSwitch.checked = localStorage.getItem(BellSetting) !== 'off';
  } catch {
    // No storage (a private window may refuse it): the bell is on.
  }
  bellSwitch.addEventListener('change', () => {
    try {
      localStorage.setItem(BellSetting, bellSwitch.checked ? 'on' : 'off');
    } catch {
      // Remembered for this visit only.
    }
    input.focus();
  });

  function Tone() {
    // A page may make sound only after the user has pressed a key or clicked.
    if (!window.AudioContext || !(navigator.userActivation?.hasBeenActive ?? true)) return;
    if (!audio) audio = new AudioContext();
    if (audio.state === 'suspended') audio.resume().catch(() => {});
    const tone = audio.createOscillator();
    const volume = audio.createGain();
    tone.frequency.value = 800;
    volume.gain.value = 0.05;
    tone.connect(volume).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.1);
  }

  function Bell() {
    state.bells++;
    const now = performance.now();
    if (!bellSwitch.checked || now - lastBell < BellGapMilliseconds) return;
    lastBell = now;
    if (!reducedMotion.matches) {
      state.flashes++;
      screen.classList.add('flash');
      setTimeout(() => screen.classList.remove('flash'), FlashMilliseconds);
    }
    Tone();
  }

  // ---- Drawing: the rows that changed, when the widget has taken an update. Blinking text
  // blinks on a timer that runs only while there is some and the page is seen (the cursor blinks
  // by itself). ----
  let blinkTimer = null;
  function Animate() {
    clearTimeout(blinkTimer);
    blinkTimer = null;
    if (!view.blinking || document.hidden) {
      if (!view.phase) view.Blink();  // left showing
      return;
    }
    blinkTimer = setTimeout(() => {
      view.Blink();
      Animate();
    }, BlinkMilliseconds);
  }
  document.addEventListener('visibilitychange', Animate);

  // The input stands over the cursor's cell, so an IME shows its window there.
  function PlaceInput() {
    const {row, column} = view.CursorCell();
    const box = canvas.getBoundingClientRect();
    input.style.left = (column * box.width / 80) + 'px';
    input.style.top = (row * box.height / 25) + 'px';
  }

  function Drawn() {
    if (view.Draw()) state.paintedAt = performance.now();
    view.RestartBlink();  // the cursor shows at once after every change
    if (state.firstScreenAt === null) state.firstScreenAt = performance.now();
    PlaceInput();
    Animate();
    Settle();
  }

  // Once the program waits with everything drawn: the screen reader is told what changed, and a
  // new screen forgets what was typed for the one before.
  function Settle() {
    if (!state.running || !state.waiting || state.pendingWrites > 0) return;
    const buffer = term.buffer.active;
    const rows = [];
    for (let row = 0; row < 25; row++) rows.push(buffer.getLine(row).translateToString(false));
    const cursor = {...view.CursorCell(), visible: view.cursor.visible};
    reader.update(rows, cursor);
    const key = rows.filter((_, row) => row !== cursor.row).join('\n');
    if (key !== state.screenKey) state.typed = false;
    state.screenKey = key;
  }

  // ---- The calls the program makes (src/web/web_terminal.cpp). ----
  const bridge = {
    write(bytes) {
      state.pendingWrites++;
      term.write(bytes, () => {
        state.pendingWrites--;
        state.writtenAt = performance.now();
        if (state.pendingWrites === 0) Drawn();
      });
    },
    bell: Bell,
    take: Take,
    discard() { queue = []; },
    sleep(milliseconds) { return new Promise(resolve => setTimeout(resolve, milliseconds)); },
    read(capacity, timeout) {
      if (queue.length > 0) return Promise.resolve(Take(capacity));
      return new Promise(resolve => {
        state.waiting = timeout < 0;
        let timer = null;
        wake = () => {
          clearTimeout(timer);
          wake = null;
          state.waiting = false;
          resolve(Take(capacity));
        };
        if (timeout >= 0) timer = setTimeout(wake, timeout);
        Settle();
      });
    },
    ended(exitStatus) {
      state.running = false;
      state.waiting = false;
      state.exitStatus = exitStatus;
      queue = [];
      status.textContent = 'Zentharo has ended (exit status ' + exitStatus +
          '). Press any key to start it again.';
    },
  };

  function Start() {
    state.running = true;
    state.exitStatus = null;
    state.starts++;
    state.bells = 0;
    state.typed = false;
    state.screenKey = null;
    status.textContent = '';
    term.reset();
    view.cursor = {shape: 'underline', visible: false};
    view.Select(null);
    createZentharo({zentharo: bridge}).catch(error => {
      state.running = false;
      status.textContent = 'Zentharo could not start: ' + error;
    });
  }

  window.addEventListener('beforeunload', event => {
    if (!state.running || !state.typed) return;
    event.preventDefault();
    event.returnValue = '';
  });

  // ---- Fitting the window: the largest console that fits, on whole device pixels; on a touch
  // screen the key bar below it or, where that leaves more room, beside it; the lines below the
  // console shown where they cost the console nothing, else laid over its foot. ----
  const touch = window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
  keybar.hidden = !touch;
  let placed = null;
  let resolution = null;

  function Fit() {
    const viewport = window.visualViewport;
    const width = viewport ? viewport.width : window.innerWidth;
    const height = viewport ? viewport.height : window.innerHeight;
    const ratio = window.devicePixelRatio || 1;
    document.body.classList.remove('compact');
    const infoHeight = info.offsetHeight + 8;
    let best = null;
    for (const side of touch ? [false, true] : [false]) {
      document.body.classList.toggle('keys-side', side);
      const bar = touch ? (side ? keybar.offsetWidth : keybar.offsetHeight) : 0;
      for (const withInfo of [true, false]) {
        const room = {left: 0, top: 0, width: width - (side ? bar : 0),
                      height: height - (side ? 0 : bar) - (withInfo ? infoHeight : 0)};
        const place = ZentharoLayout.PlaceConsole(room, ratio);
        if (!best || place.cell.width > best.place.cell.width) best = {place, side, withInfo};
      }
    }
    document.body.classList.toggle('keys-side', best.side);
    document.body.classList.toggle('compact', !best.withInfo);
    const {css, cell, device} = best.place;
    Object.assign(screen.style, {left: css.left + 'px', top: css.top + 'px',
                                 width: css.width + 'px', height: css.height + 'px'});
    info.style.top = best.withInfo ? (css.top + css.height + 8) + 'px' : '';
    placed = {cell, width: device.width, height: device.height};
    view.Resize(cell, device.width, device.height);
    PlaceInput();
    // A zoom changes the device pixel ratio, which a resize does not always report.
    if (resolution) resolution.removeEventListener('change', Fit);
    resolution = window.matchMedia('(resolution: ' + ratio + 'dppx)');
    resolution.addEventListener('change', Fit);
  }

  // The canvas's store is exactly the device pixels its element covers, as the browser laid it out
  // (a pixel more or less than worked out, where it rounds the box), so one pixel of the picture
  // is one pixel of the screen. A size further off is an emulated pixel ratio, which the observer
  // does not see.
  try {
    new ResizeObserver(entries => {
      const size = entries[0].devicePixelContentBoxSize?.[0];
      if (!size || !placed) return;
      const near = Math.abs(size.inlineSize - placed.width) <= 2 &&
                   Math.abs(size.blockSize - placed.height) <= 2;
      if (near && (size.inlineSize !== canvas.width || size.blockSize !== canvas.height)) {
        view.Resize(placed.cell, size.inlineSize, size.blockSize);
      }
    }).observe(canvas, {box: 'device-pixel-content-box'});
  } catch {
    // Without it the store is the size worked out, which the browser lays out the same.
  }
  window.addEventListener('resize', Fit);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', Fit);

  Fit();
  input.focus();
  ShowFocus();
  Start();
})();
