// The page's keyboard in headless Chromium: the first keys of a freshly started browser, a soft
// keyboard, an IME, a dead key, a paste and a held key each type their text once; the bell's flash
// is rate-limited (and off with reduced motion) while the program still rings it; idle, the page
// costs next to nothing and the cursor blinks; Tab, Shift+Tab and function keys stay in the
// console. Every screen is compared with the screen runner's for the same keys.
//
//   node keys.test.mjs SITE_DIR SCREEN_RUNNER
// puppeteer-core comes from NODE_PATH, the browser is the system's chromium (CHROMIUM overrides
// the path). Without them the tests are skipped, but fail in CI (CI=true).

import {execFileSync} from 'node:child_process';
import {resolve} from 'node:path';
import {inflateSync} from 'node:zlib';
import {serve} from './static_server.mjs';
import {readScreen, parseRunnerScreen, compareScreens} from './screen.mjs';
import {checks, launch, openPage, requireTools, settled} from './browser.mjs';

const [site, runner] = process.argv.slice(2).map(p => p && resolve(p));
if (!runner) {
  console.error('usage: node keys.test.mjs SITE_DIR SCREEN_RUNNER');
  process.exit(2);
}
const ci = process.env.CI === 'true';
requireTools('keys tests');
const {check, failures, finish} = checks('keys tests');
// A check this page gives no means to make: skipped, but a failure in CI, where nothing may skip.
function skip(what) {
  if (ci) failures.push(what);
  console.log((ci ? 'FAIL  ' : 'skip  ') + what);
}

const sleep = milliseconds => new Promise(resolve => setTimeout(resolve, milliseconds));
const runScreen = keys => parseRunnerScreen(execFileSync(runner, ['--final'], {encoding: 'utf8',
                                                                               input: keys}));

// The page's screen. A page without cursor() (one whose terminal widget draws the cursor in the
// DOM) is given one that reads the cursor's shape from there.
async function screenOf(page) {
  await page.evaluate(() => {
    window.zentharoPage.cursor ??= () => {
      const cursor = document.querySelector('#screen .xterm-rows .xterm-cursor');
      return {shape: !cursor ? 'hidden' : cursor.classList.contains('xterm-cursor-block') ?
                  'block' : 'underline'};
    };
  });
  return readScreen(page);
}

// Once the page has settled, its screen must be the runner's for keys. A failure names the rows
// whose text differs, or else the first cells that differ.
async function shows(page, keys, what) {
  await settled(page);
  const [shown, expected] = [await screenOf(page), runScreen(keys)];
  const quote = text => JSON.stringify(text.trim());
  const rows = expected.text.flatMap((text, row) => shown.text[row] === text ? [] :
      ['row ' + (row + 1) + ' ' + quote(shown.text[row]) + ' instead of ' + quote(text)]);
  const differences = rows.length ? rows : compareScreens(shown, expected);
  check(differences.length === 0, what +
        (differences.length ? ':\n        ' + differences.slice(0, 4).join('\n        ') : ''));
}

// The pixels of a PNG of 8-bit RGB or RGBA, not interlaced, as Chromium writes them, down to row
// last: a function of x and y giving 0xRRGGBB.
function pngPixels(png, last) {
  const width = png.readUInt32BE(16);
  const channels = png[25] === 6 ? 4 : 3;
  const chunks = [];
  for (let at = 8; at < png.length; at += 12 + png.readUInt32BE(at)) {
    if (png.toString('latin1', at + 4, at + 8) === 'IDAT') {
      chunks.push(png.subarray(at + 8, at + 8 + png.readUInt32BE(at)));
    }
  }
  const packed = inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const rows = [];
  for (let r = 0, above = new Uint8Array(stride); r <= last; r++, above = rows[r - 1]) {
    const row = new Uint8Array(stride);
    const filter = packed[r * (stride + 1)];
    const line = packed.subarray(r * (stride + 1) + 1);
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? row[i - channels] : 0;
      const b = above[i];
      const c = i >= channels ? above[i - channels] : 0;
      const p = a + b - c;
      const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a :
          Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      row[i] = line[i] + [0, a, b, (a + b) >> 1, paeth][filter];
    }
    rows.push(row);
  }
  return (x, y) => (rows[y][x * channels] << 16) | (rows[y][x * channels + 1] << 8) |
      rows[y][x * channels + 2];
}

// The frames the page paints while act() runs (CDP screencast), each a PNG and its metadata.
async function paintedFrames(cdp, act) {
  const frames = [];
  const onFrame = ({data, metadata, sessionId}) => {
    frames.push({png: Buffer.from(data, 'base64'), metadata});
    cdp.send('Page.screencastFrameAck', {sessionId}).catch(() => {});
  };
  cdp.on('Page.screencastFrame', onFrame);
  await cdp.send('Page.startScreencast', {format: 'png', everyNthFrame: 1});
  try {
    await act();
  } finally {
    await cdp.send('Page.stopScreencast');
    cdp.off('Page.screencastFrame', onFrame);
  }
  return frames;
}

const key = (cdp, type, fields) => cdp.send('Input.dispatchKeyEvent', {type, ...fields});

// The 1 key held down: count keyDowns (all but the first autorepeats) gap ms apart, then keyUp.
async function hold(cdp, count, gap) {
  const one = {key: '1', code: 'Digit1', windowsVirtualKeyCode: 49};
  const start = performance.now();
  for (let i = 0; i < count; i++) {
    await sleep(start + i * gap - performance.now());
    await key(cdp, 'keyDown', {...one, text: '1', unmodifiedText: '1', autoRepeat: i > 0});
  }
  await key(cdp, 'keyUp', one);
}

async function press(page, name) {
  const [modifier, last] = name.includes('+') ? name.split('+') : [null, name];
  if (modifier) await page.keyboard.down(modifier);
  await page.keyboard.press(last);
  if (modifier) await page.keyboard.up(modifier);
}

const server = await serve(site);
const url = server.url + 'index.html';
const menuRow = runScreen('\n').text[19];
// Waits only for the menu's selection line to be on the screen, as a user would.
const menuShown = page => page.waitForFunction(
    row => window.zentharoPage.terminal.buffer.active.getLine(19).translateToString() === row,
    {timeout: 10000, polling: 'raf'}, menuRow);

// The first key of a freshly started browser (a new process and profile each time), with the
// CPU slowed four times, and with the first keydown stalled 150 ms: 1 and Enter pressed as soon as
// the menu shows, with no wait between them, must open choice 1's form.
const stall = () => window.addEventListener('keydown', () => {
  const end = performance.now() + 150;
  while (performance.now() < end) { /* busy */ }
}, {capture: true, once: true});
const firstKeys = [
  {what: 'a fresh browser'},
  {what: 'a second fresh browser'},
  {what: 'a third fresh browser'},
  {what: 'a fresh browser with the CPU slowed 4 times',
   setUp: page => page.emulateCPUThrottling(4)},
  {what: 'a fresh browser whose first keydown stalls 150 ms',
   setUp: page => page.evaluateOnNewDocument(stall)},
];
for (const {what, setUp} of firstKeys) {
  const browser = await launch();
  try {
    const page = await openPage(browser, url, error => check(false, what + ': ' + error), setUp);
    await page.keyboard.press('Enter');
    await menuShown(page);
    await page.keyboard.press('1');
    await page.keyboard.press('Enter');
    await shows(page, '\n1\n', 'in ' + what + ', 1 and Enter at the menu open choice 1\'s form');
  } finally {
    await browser.close();
  }
}

const browser = await launch();
try {
  const page = await openPage(browser, url, error => check(false, error), async page => {
    // Every keydown as it leaves the page: whether the page cancelled it.
    await page.evaluateOnNewDocument(() => {
      window.keydowns = [];
      window.addEventListener('keydown', event => {
        keydowns.push([event.key, event.defaultPrevented]);
      });
    });
  });
  const cdp = await page.createCDPSession();
  await browser.defaultBrowserContext().overridePermissions(
      server.url.slice(0, -1), ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const atMenu = async () => {
    await page.reload();
    await settled(page);
    await page.keyboard.press('Enter');
    await settled(page);
    await page.evaluate(() => { window.keydowns = []; });
  };

  // Each way of typing at the menu's prompt, its screen the runner's for the keys, and
  // the focus kept on the console's input. What Chromium 156 makes of the CDP calls (logged on a
  // bare textarea):
  // - a soft keyboard's key (rawKeyDown 229 "Unidentified", insertText, keyUp): keydown 229, then
  //   beforeinput, textInput and input "insertText", then keyup 229; no keypress;
  // - imeSetComposition: compositionstart (the first time), compositionupdate, then beforeinput
  //   and input "insertCompositionText" with isComposing; insertText while composing: one more
  //   compositionupdate, beforeinput, textInput and input "insertCompositionText" with the
  //   committed text, then compositionend with it;
  // - the dead key: keydown and keyup "Dead" (222), then the composition as above with the
  //   letter's keydown (229, isComposing) in it, and its keyup (69) after compositionend;
  // - Ctrl+V with the paste command: keydown Control and v, paste, beforeinput "insertFromPaste",
  //   textInput, input "insertFromPaste" (the text as it is, line break and all), the keyups;
  // - a held key (keyDown with autoRepeat): keydown (repeat set but on the first), keypress,
  //   beforeinput, textInput and input "insertText" for every keyDown.
  const soft = {key: 'Unidentified', code: '', windowsVirtualKeyCode: 229,
                nativeVirtualKeyCode: 229};
  const softKeys = async texts => {
    for (const text of texts) {
      await key(cdp, 'rawKeyDown', soft);
      await cdp.send('Input.insertText', {text});
      await key(cdp, 'keyUp', soft);
    }
  };
  // A soft keyboard's Backspace and Enter: keydown 229, then the editing as the browser reports
  // it (beforeinput with its inputType; the test makes that event itself, as CDP cannot).
  const softEdit = async inputType => {
    await key(cdp, 'rawKeyDown', soft);
    await page.evaluate(inputType => document.activeElement.dispatchEvent(
        new InputEvent('beforeinput', {inputType, bubbles: true, cancelable: true})), inputType);
    await key(cdp, 'keyUp', soft);
  };
  const compose = async (steps, text) => {
    for (const step of steps) {
      await cdp.send('Input.imeSetComposition', {text: step, selectionStart: step.length,
                                                 selectionEnd: step.length});
    }
    await cdp.send('Input.insertText', {text});
  };
  const deadKey = async () => {
    const dead = {key: 'Dead', code: 'Quote', windowsVirtualKeyCode: 222};
    const e = {key: 'e', code: 'KeyE', windowsVirtualKeyCode: 229};
    await key(cdp, 'rawKeyDown', dead);
    await key(cdp, 'keyUp', dead);
    await cdp.send('Input.imeSetComposition', {text: '´', selectionStart: 1, selectionEnd: 1});
    await key(cdp, 'rawKeyDown', e);
    await cdp.send('Input.insertText', {text: 'é'});
    await key(cdp, 'keyUp', e);
  };
  const paste = async text => {
    await page.evaluate(text => navigator.clipboard.writeText(text), text);
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyV', {commands: ['paste']});
    await page.keyboard.up('Control');
  };
  const presses = async names => {
    for (const name of names) await press(page, name);
  };
  const typing = [
    {what: 'a soft keyboard\'s 1 and 2 are typed once each', keys: '\n12',
     act: () => softKeys(['1', '2'])},
    {what: 'a soft keyboard\'s Backspace deletes once', keys: '\n1',
     act: async () => { await softKeys(['1', '2']); await softEdit('deleteContentBackward'); }},
    {what: 'a soft keyboard\'s Enter is Enter', keys: '\n9\n',
     act: async () => { await softKeys(['9']); await softEdit('insertLineBreak'); }},
    {what: 'an IME composition commits its text once', keys: '\n12',
     act: () => compose(['1', '12'], '12')},
    {what: 'a dead key and e compose é once', keys: Buffer.from('\n\x82', 'latin1'), act: deadKey},
    {what: 'Ctrl+V pastes once', keys: '\n12', act: () => paste('12')},
    {what: 'a pasted line break is Enter', keys: '\n1\n', act: () => paste('1\n')},
    {what: 'a key held for 5 keydowns types 5 times', keys: '\n11111', act: () => hold(cdp, 5, 0)},
    {what: 'Shift+Tab keeps the keys in the console: the 3 after it is taken', keys: '\n3',
     act: () => presses(['Shift+Tab', '3']), cancelled: ['Tab']},
    {what: 'Tab is the program\'s key', keys: '\n<Tab>', act: () => presses(['Tab']),
     cancelled: ['Tab']},
    ...['F1', 'F3', 'F7'].map(name => ({what: name + ' changes nothing', keys: '\n',
                                        act: () => presses([name]), cancelled: [name]})),
  ];
  for (const {what, keys, act, cancelled} of typing) {
    await atMenu();
    const input = await page.evaluateHandle(() => document.activeElement);
    await act();
    await shows(page, keys, what);
    const kept = await page.evaluate(input => document.activeElement === input &&
                                              input !== document.body, input);
    check(kept, what + ': the focus stays on the console\'s input');
    if (!cancelled) continue;
    const uncancelled = await page.evaluate(names => keydowns.filter(
        ([name, prevented]) => names.includes(name) && !prevented), cancelled);
    check(uncancelled.length === 0, what + ': the page cancels ' + cancelled.join(', ') +
          ', so the browser does not act on it');
  }

  // The bell, with the prompt's 255 characters typed and 1 held for 2 s (a keyDown every 33
  // ms): it rings for every key, but is shown at most 6 times (none with reduced motion), counted
  // by the page, by the flash class going on, and in the painted frames: a flash is a run of
  // frames that differ from the one before the bell at a pixel just above the console's box (the
  // page's black, where the flash draws a frame around the console) or at a pixel of the second
  // row's background (for a flash that inverts the console).
  const bells = [
    {motion: 'no-preference', least: 1, most: 6},
    {motion: 'reduce', least: 0, most: 0},
  ];
  for (const {motion, least, most} of bells) {
    await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: motion}]);
    await atMenu();
    await cdp.send('Input.insertText', {text: '1'.repeat(255)});
    await settled(page);
    const probes = await page.evaluate(() => {
      const screen = document.getElementById('screen');
      window.flashesAdded = 0;
      window.flashesBefore = window.zentharoPage.flashes?.();
      // The class before each change, then as it is: every time flash goes from off to on.
      new MutationObserver(records => {
        const on = [...records.map(record => record.oldValue || ''), screen.className]
            .map(classes => classes.split(' ').includes('flash'));
        for (let i = 1; i < on.length; i++) if (on[i] && !on[i - 1]) window.flashesAdded++;
      }).observe(screen, {attributeFilter: ['class'], attributeOldValue: true});
      const box = (screen.querySelector('canvas') || screen.querySelector('.xterm-screen'))
          .getBoundingClientRect();
      return [[box.left + box.width / 2, box.top - 2],
              [box.left + box.width / 160, box.top + box.height * 1.5 / 25]];
    });
    const keyDowns = 60;
    const frames = await paintedFrames(cdp, async () => {
      await sleep(200);  // a frame before the bell
      await hold(cdp, keyDowns, 33);
      await settled(page);
      await sleep(300);  // the last flash ends
    });
    const look = ({png, metadata}) => {
      const scale = png.readUInt32BE(16) / metadata.deviceWidth;
      const points = probes.map(point => point.map(value => Math.round(value * scale)));
      const pixel = pngPixels(png, Math.max(...points.map(([, y]) => y)));
      return points.map(([x, y]) => pixel(x, y)).join();
    };
    const before = look(frames[0]);
    const lit = frames.map(frame => look(frame) !== before);
    const framed = lit.filter((on, i) => on && !lit[i - 1]).length;
    const counts = await page.evaluate(() => ({
      added: window.flashesAdded,
      page: window.flashesBefore === undefined ? null :
          window.zentharoPage.flashes() - window.flashesBefore,
    }));
    const within = n => n >= least && n <= most;
    const bounds = least === most ? most : least + ' to ' + most;
    check(within(counts.added) && within(framed) && (counts.page === null || within(counts.page)),
          `with ${motion} motion, holding a key at the full prompt flashes ${bounds} times: the ` +
          `class went on ${counts.added} times, ${framed} flashes in ${frames.length} painted ` +
          `frames` + (counts.page === null ? '' : `, the page counts ${counts.page}`));
    await shows(page, '\n' + '1'.repeat(255 + keyDowns), `with ${motion} motion, the bell rang ` +
                `for each of the ${keyDowns} keys past the cap`);
  }
  await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'no-preference'}]);

  // Idle at the menu: the cursor blinks, and the page's main thread works at most 0.2 s in
  // 20 s.
  await atMenu();
  const shown = await page.evaluate(async () => {
    if (!window.zentharoPage.cursorShown) return null;
    const samples = [];
    for (let i = 0; i < 20; i++) {
      samples.push(Boolean(window.zentharoPage.cursorShown()));
      await new Promise(resolve => setTimeout(resolve, 100));
    }
    return samples;
  });
  if (shown) {
    check(shown.includes(true) && shown.includes(false),
          'idle at the menu, the cursor blinks: ' + shown.map(on => on ? '1' : '0').join(''));
  } else {
    skip('idle at the menu, the cursor blinks (the page has no cursorShown())');
  }
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics
      .find(metric => metric.name === 'TaskDuration').value;
  const before = await busy();
  await sleep(20000);
  const worked = await busy() - before;
  check(worked <= 0.2, `idle at the menu for 20 s, the page works ${worked.toFixed(3)} s ` +
        '(at most 0.2)');
  // In a hidden tab (another one brought to the front) nothing runs, not even the blink.
  const other = await browser.newPage();
  await other.bringToFront();
  await sleep(200);
  const visibility = await page.evaluate(() => document.visibilityState);
  const hiddenBefore = await busy();
  await sleep(5000);
  const hiddenWork = await busy() - hiddenBefore;
  check(visibility === 'hidden' && hiddenWork <= 0.02,
        `in a hidden tab the page does nothing: it works ${hiddenWork.toFixed(3)} s in 5 s (${visibility})`);
  await other.close();
} finally {
  await browser.close();
  server.close();
}

finish();
