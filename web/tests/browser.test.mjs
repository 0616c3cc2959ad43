// The web page in headless Chromium, driven by real key presses. Every key script of docs/screens
// is pressed into the page and the page's screen (every cell's character and colours, and the
// cursor) must be the one the screen runner shows for it. Then: the program's end and a new start,
// the break path, a paste, a load from file:// and a load with every outside request failed.
//
//   node browser.test.mjs SITE_DIR SCREEN_RUNNER SCREENS_DIR [PICTURE_DIR]
// With PICTURE_DIR, the main menu and a result screen are saved there as web-main-menu.png and
// web-result.png.
//
// puppeteer-core comes from the web build's npm folder (NODE_PATH); the browser is the system's
// chromium (CHROMIUM overrides the path).

import {execFileSync} from 'node:child_process';
import {readdirSync} from 'node:fs';
import {basename, dirname, join, resolve} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {serve} from './static_server.mjs';
import {readScreen, readPixels, parseRunnerScreen, compareScreens} from './screen.mjs';
import {checks, launch, openPage as open, requireTools, settled} from './browser.mjs';

const [site, runner, screens, pictures] = process.argv.slice(2).map(p => p && resolve(p));
if (!screens) {
  console.error('usage: node browser.test.mjs SITE_DIR SCREEN_RUNNER SCREENS_DIR [PICTURE_DIR]');
  process.exit(2);
}
requireTools('browser tests');
const {check, failures, finish} = checks('browser tests');

const server = await serve(site);
const browser = await launch();
const openPage = (url, setUp) => open(browser, url, error => failures.push(error), setUp);

async function press(page, line) {
  const [kind, ...rest] = line.split(' ');
  const name = rest.join(' ');
  if (kind === 'pause') return;
  if (kind === 'key') {
    const parts = name.split('+');
    for (const modifier of parts.slice(0, -1)) await page.keyboard.down(modifier);
    await page.keyboard.press(parts[parts.length - 1]);
    for (const modifier of parts.slice(0, -1).reverse()) await page.keyboard.up(modifier);
  } else if (/^[ -~]$/.test(name || ' ')) {
    await page.keyboard.press(name || ' ');
  } else {
    // A key of another keyboard layout, which the browser's key tables do not name.
    const client = await page.createCDPSession();
    await client.send('Input.dispatchKeyEvent', {type: 'keyDown', key: name, text: name, unmodifiedText: name});
    await client.send('Input.dispatchKeyEvent', {type: 'keyUp', key: name});
    await client.detach();
  }
  await settled(page);
}

async function pressAll(page, lines) {
  for (const line of lines) await press(page, line);
}

function keysOf(script) {
  return execFileSync(runner, ['--keys', script], {encoding: 'utf8'}).split('\n').filter(Boolean);
}

// The screen runner's last screen for a script file, or for a script given as text.
const runScreen = (script, text) => parseRunnerScreen(
    execFileSync(runner, text === undefined ? ['--final', script] : ['--final'], {encoding: 'utf8', input: text}));
const title = runScreen(join(screens, '01-title.keys'));
const showsTitle = async page => compareScreens(await readScreen(page), title).length === 0;

try {
  // Every docs/screens script, and one with every key of the line editor, cell for cell.
  const scripts = readdirSync(screens).filter(name => name.endsWith('.keys')).sort()
      .map(name => join(screens, name));
  scripts.push(join(dirname(fileURLToPath(import.meta.url)), 'line-editor.keys'));
  const url = server.url + 'index.html';
  const page = await openPage(url);
  check(/Zentharo/.test(await page.title()), 'the tab is titled with the program: ' + await page.title());
  for (const script of scripts) {
    const name = basename(script);
    await page.reload();
    await settled(page);
    await pressAll(page, keysOf(script));
    const differences = compareScreens(await readScreen(page), runScreen(script));
    check(differences.length === 0, name + ' shows the screen the screen runner shows' +
          (differences.length ? ':\n        ' + differences.slice(0, 5).join('\n        ') : ''));
    if (pictures && name.startsWith('02-')) await page.screenshot({path: join(pictures, 'web-main-menu.png')});
    if (pictures && name.startsWith('10-')) await page.screenshot({path: join(pictures, 'web-result.png')});
    if (name.startsWith('02-')) {
      // The main menu by its pixels: its box lines joined, the cursor in the field's colour.
      const pixels = await readPixels(page);
      const {horizontal, vertical, cursor} = pixels;
      check(horizontal && horizontal.cells >= 10 && horizontal.lines >= 2 && horizontal.unbroken,
            'the double lines of the menu box run unbroken across its cells ' + JSON.stringify(horizontal));
      check(vertical && vertical.lines >= 2 && vertical.unbroken,
            'the double vertical line of the box fills its cell top to bottom ' + JSON.stringify(vertical));
      check(cursor.blank && cursor.bottom && cursor.middle,
            'the cursor shows as a line in the colour of its cell ' + JSON.stringify(cursor));
    }
  }

  // Leaving the page while the program runs asks first; once it has ended, it does not.
  page.dialogs.length = 0;
  await page.reload();
  await settled(page);
  check(page.dialogs.join() === 'beforeunload', 'reloading while the program runs asks first');

  // Selection 7 ends the program; the page says so and one key starts it again.
  await pressAll(page, ['key Enter', 'text 7', 'key Enter']);
  check(await page.evaluate(() => window.zentharoPage.exitStatus()) === 0, 'selection 7 ends with status 0');
  const message = await page.$eval('#status', element => element.textContent);
  check(/ended.*start it again/.test(message), 'the page says the program has ended: ' + message);
  await press(page, 'text x');
  const restarted = compareScreens(await readScreen(page), title);
  check(await page.evaluate(() => window.zentharoPage.starts()) === 2 && restarted.length === 0,
        'a key after the end starts the program again at the title screen ' + restarted.slice(0, 3));

  // Ctrl+C at a prompt takes the break path, and the key after it ends the program.
  await pressAll(page, ['key Enter', 'text 1', 'key Control+KeyC']);
  const broken = await readScreen(page);
  check(broken.text.some(row => row.includes('*Break*')) &&
        broken.text.some(row => row.includes('Hit any key to return to system')), 'Ctrl+C shows the break lines');
  await press(page, 'text x');
  check(await page.evaluate(() => window.zentharoPage.exitStatus()) === 130, 'the key after the break ends with status 130');
  page.dialogs.length = 0;
  await page.reload();
  await settled(page);
  check(page.dialogs.length === 0, 'reloading after the program has ended does not ask');

  // Ctrl+C with text selected copies it and leaves the program running; the wheel does nothing.
  await press(page, 'key Enter');
  const menu = await readScreen(page);
  const context = browser.defaultBrowserContext();
  await context.overridePermissions(server.url.slice(0, -1), ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  await page.evaluate(() => window.zentharoPage.select(32, 0, 15));
  await press(page, 'key Control+KeyC');
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  check(copied === 'QUOR - ZENTHARO' && compareScreens(await readScreen(page), menu).length === 0,
        'Ctrl+C with a selection copies it (' + JSON.stringify(copied) + ') and the menu stays');
  // A drag with the mouse over the first two rows copies them without the blanks that end them.
  const box = await page.$eval('#console', element => element.getBoundingClientRect().toJSON());
  const cellCentre = (row, column) => [box.left + (column + 0.5) * box.width / 80,
                                       box.top + (row + 0.5) * box.height / 25];
  await page.mouse.move(...cellCentre(0, 0));
  await page.mouse.down();
  await page.mouse.move(...cellCentre(1, 79), {steps: 5});
  await page.mouse.up();
  await press(page, 'key Control+KeyC');
  const rows = await page.evaluate(() => navigator.clipboard.readText());
  const shownRows = runScreen(join(screens, '02-main-menu.keys')).text.slice(0, 2).map(row => row.trimEnd());
  check(rows === shownRows.join('\n'), 'a dragged selection is copied row by row without trailing blanks: ' +
        JSON.stringify(rows));
  await page.mouse.move(700, 500);
  for (const delta of [-300, 300, 300]) await page.mouse.wheel({deltaY: delta});
  await settled(page);
  check(compareScreens(await readScreen(page), menu).length === 0, 'the wheel neither moves nor beeps');
  await page.reload();
  await settled(page);
  page.dialogs.length = 0;
  await page.reload();
  await settled(page);
  check(page.dialogs.length === 0, 'reloading before anything was typed does not ask');

  // The bell's switch turns the flash (and the tone) off, and the page remembers it.
  const switched = async () => page.$eval('#bell-switch', element => element.checked);
  await page.click('#bell-switch');
  await page.reload();
  await settled(page);
  const remembered = !await switched();
  await pressAll(page, ['key Enter', 'text 9', 'key Enter']);
  const rang = await page.evaluate(() => [window.zentharoPage.bells(), window.zentharoPage.flashes()]);
  check(remembered && rang[0] === 1 && rang[1] === 0,
        'the bell switched off stays off after a reload, and a beep then flashes nothing ' + JSON.stringify(rang));
  await page.click('#bell-switch');
  check(await switched(), 'the bell switch turns it on again');
  await page.reload();
  await settled(page);

  // Unfocused, the console says how to type; a click anywhere gives the keys back to it. Ctrl+V
  // pastes, and the paste arrives as typed keys and is echoed at the prompt.
  await page.evaluate(() => document.activeElement.blur());
  const hint = await page.$eval('#hint', element => getComputedStyle(element).display !== 'none' &&
                                element.textContent);
  check(await page.$eval('#screen', element => element.classList.contains('unfocused')) &&
        /click or tap to type/i.test(hint), 'unfocused, the console shows it: ' + JSON.stringify(hint));
  await page.click('#help');
  await page.waitForFunction(() => document.activeElement === document.getElementById('input'),
                             {timeout: 2000});
  await press(page, 'key Enter');
  // Ctrl+V as the browser has it: headless Chromium on Linux needs the editing command named.
  await page.evaluate(() => navigator.clipboard.writeText('12'));
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyV', {commands: ['paste']});
  await page.keyboard.up('Control');
  await settled(page);
  check(compareScreens(await readScreen(page), runScreen(null, '\n12')).length === 0,
        'Ctrl+V pastes, echoed at the prompt as typed keys are');
  // Text inserted without a key press (as an on-screen keyboard does) is taken once.
  await page.keyboard.sendCharacter('é');
  await settled(page);
  check(compareScreens(await readScreen(page), runScreen(null, Buffer.from('\n12\x82', 'latin1'))).length === 0,
        'text inserted without a key is echoed once');
  await page.close();

  // From file://, and with every request outside the page's own origin failed.
  const local = await openPage(pathToFileURL(join(site, 'index.html')).href);
  check(await showsTitle(local), 'the page works from file://');
  await local.close();
  const outside = [];
  const offline = await openPage(url, async p => {
    await p.setRequestInterception(true);
    p.on('request', request => {
      if (request.url().startsWith(server.url) || request.url().startsWith('data:')) request.continue();
      else { outside.push(request.url()); request.abort(); }
    });
  });
  check(await showsTitle(offline) && outside.length === 0,
        'the page needs nothing from outside its origin' + (outside.length ? ': ' + outside.join(' ') : ''));
  await offline.close();
} finally {
  await browser.close();
  server.close();
}

finish();
