// The page around the program: the terminal widget showing the 80x25 console, the keys typed into
// it handed to the program, and the page's own behaviour (scaling, focus, copy, the bell, the end
// of the program and starting it again).
'use strict';

(() => {
  const CellWidth = 8;
  const CellHeight = 16;
  const FontFamily = 'ZentharoUnifont';
  // The program sends every cell's colours in 24 bits, so the widget's own colours are only its
  // defaults: PC black and light grey.
  const Black = '#000000';
  const LightGrey = '#aaaaaa';

  const screen = document.getElementById('screen');
  const status = document.getElementById('status');
  const help = document.getElementById('help');

  const term = new Terminal({
    cols: 80,
    rows: 25,
    scrollback: 0,
    fontFamily: FontFamily,
    fontSize: CellHeight,
    lineHeight: 1,
    letterSpacing: 0,
    cursorStyle: 'underline',
    cursorBlink: true,
    cursorInactiveStyle: 'underline',
    screenReaderMode: true,
    drawBoldTextInBrightColors: false,
    minimumContrastRatio: 1,
    theme: {background: Black, foreground: LightGrey, cursor: LightGrey, cursorAccent: Black,
            selectionBackground: '#aaaaaa80'},
  });

  // What the program and the tests see of the page.
  const state = {
    running: false,
    waiting: false,      // the program waits for keys with no time limit
    pendingWrites: 0,    // screen updates handed to the widget but not yet drawn
    exitStatus: null,
    starts: 0,
    bells: 0,
    firstScreenAt: null,  // when the first screen had been taken by the widget (ms since loading)
    keyAt: null,          // when the last key was pressed
    writtenAt: null,      // when the last screen update had been taken by the widget
  };
  window.zentharoPage = {
    // True when everything typed has been taken and drawn and the program waits for a key (or
    // has ended).
    settled: () => state.pendingWrites === 0 && (!state.running || (state.waiting && queue.length === 0)),
    exitStatus: () => state.exitStatus,
    starts: () => state.starts,
    bells: () => state.bells,
    timings: () => ({firstScreen: state.firstScreenAt, key: state.keyAt, written: state.writtenAt}),
    terminal: term,
  };
  document.addEventListener('keydown', event => { state.keyAt = event.timeStamp; }, true);

  // The key bytes typed but not yet taken by the program, and the program's wait for them.
  let queue = [];
  let wake = null;
  const encoder = new TextEncoder();

  function Take(capacity) {
    const bytes = Uint8Array.from(queue.slice(0, capacity));
    queue = queue.slice(bytes.length);
    return bytes;
  }

  function Type(text) {
    queue.push(...encoder.encode(text));
    if (wake) wake();
  }

  // The bell: a short flash of the screen, and a short tone once the user has pressed a key (a
  // page may only make sound after that).
  let audio = null;
  function Bell() {
    state.bells++;
    screen.classList.add('flash');
    setTimeout(() => screen.classList.remove('flash'), 100);
    if (!audio) return;
    const tone = audio.createOscillator();
    const volume = audio.createGain();
    tone.frequency.value = 800;
    volume.gain.value = 0.05;
    tone.connect(volume).connect(audio.destination);
    tone.start();
    tone.stop(audio.currentTime + 0.1);
  }
  document.addEventListener('keydown', () => {
    if (!audio && window.AudioContext) audio = new AudioContext();
  }, {once: true});

  // The calls the program makes (src/web/web_terminal.cpp).
  const bridge = {
    write(bytes) {
      state.pendingWrites++;
      term.write(bytes, () => {
        state.pendingWrites--;
        state.writtenAt = performance.now();
        if (state.firstScreenAt === null) state.firstScreenAt = state.writtenAt;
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
      });
    },
    ended(exitStatus) {
      state.running = false;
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
    status.textContent = '';
    term.reset();
    createZentharo({zentharo: bridge}).catch(error => {
      state.running = false;
      status.textContent = 'Zentharo could not start: ' + error;
    });
  }

  term.onData(data => {
    sent = {data, at: performance.now()};
    if (state.running) Type(data);
    else if (state.exitStatus !== null) Start();
  });

  // Text put in without a key the widget handles (an on-screen keyboard, a character picker) comes
  // only as an input event, which the widget leaves alone in screen reader mode. A typed key also
  // ends in an input event there, just after the widget has sent its text: that one is skipped.
  let sent = {data: null, at: -Infinity};
  function TakeInsertedText(event) {
    if (event.inputType !== 'insertText' || !event.data || event.isComposing) return;
    const justSent = sent.data === event.data && performance.now() - sent.at < 50;
    sent = {data: null, at: -Infinity};
    if (!justSent && state.running) Type(event.data);
  }

  // Ctrl+C copies the selection when there is one (the widget answers the browser's copy); without
  // one it reaches the program as the break key. Ctrl+V is left to the browser, which pastes.
  term.attachCustomKeyEventHandler(event => {
    const ctrlOnly = event.ctrlKey && !event.altKey && !event.metaKey && !event.shiftKey;
    if (ctrlOnly && event.code === 'KeyV') return false;
    const copy = ctrlOnly && event.code === 'KeyC';
    if (!copy || !term.hasSelection()) return true;
    if (event.type === 'keydown') {
      const text = term.getSelection();
      if (navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {});
    }
    return false;
  });

  // The wheel does nothing: the widget would otherwise send it as Up and Down keys.
  if (term.attachCustomWheelEventHandler) term.attachCustomWheelEventHandler(() => false);
  screen.addEventListener('wheel', event => {
    event.preventDefault();
    event.stopPropagation();
  }, {capture: true, passive: false});

  window.addEventListener('beforeunload', event => {
    if (!state.running) return;
    event.preventDefault();
    event.returnValue = '';
  });

  // The console at the largest whole multiple of the font's cell that fits the window, centred on
  // whole pixels, so every glyph stays sharp and the box lines join.
  function Fit() {
    const below = status.offsetHeight + help.offsetHeight + 24;
    const room = window.innerHeight - below;
    const scale = Math.max(1, Math.floor(Math.min(window.innerWidth / (80 * CellWidth),
                                                  room / (25 * CellHeight))));
    screen.style.setProperty('--scale', scale);
    if (term.options.fontSize !== CellHeight * scale) term.options.fontSize = CellHeight * scale;
    const left = Math.floor((window.innerWidth - 80 * CellWidth * scale) / 2);
    const top = Math.floor((room - 25 * CellHeight * scale) / 2);
    screen.style.marginLeft = Math.max(0, left) + 'px';
    screen.style.paddingTop = Math.max(0, top) + 'px';
  }

  // A click anywhere (after the browser has moved the focus for it) gives the keys back.
  document.addEventListener('click', () => term.focus());
  window.addEventListener('resize', Fit);

  document.fonts.load(CellHeight + 'px ' + FontFamily).finally(() => {
    term.open(screen);
    term.textarea.addEventListener('input', TakeInsertedText);
    Fit();
    term.focus();
    Start();
  });
})();
