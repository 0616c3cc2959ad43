// What the page's browser tests share: their ok/FAIL lines and summary, headless Chromium (a new
// browser process with a new empty profile at each launch), and the page opened in it once the
// program shows its first screen.

import {existsSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {createRequire} from 'node:module';

const require = createRequire(import.meta.url);
export const chromium = process.env.CHROMIUM || '/usr/bin/chromium';

// The checks of a test file: `check` prints an ok or FAIL line, `finish` the summary line, ending
// the process with status 1 if any check failed.
export function checks(name) {
  const failures = [];
  return {
    failures,
    check(condition, what) {
      if (!condition) failures.push(what);
      console.log((condition ? 'ok    ' : 'FAIL  ') + what);
    },
    finish() {
      console.log(name + ': ' + (failures.length === 0 ? 'all passed' : failures.length + ' failed'));
      process.exit(failures.length === 0 ? 0 : 1);
    },
  };
}

// Ends the process when a tool is missing: a skip, but a failure in CI (CI=true), where nothing
// may skip.
export function requireTools(name) {
  const missing = missingTool();
  if (!missing) return;
  const ci = process.env.CI === 'true';
  console.log((ci ? 'FAIL  ' + name + ': no ' : name + ' skipped: no ') + missing);
  process.exit(ci ? 1 : 0);
}

// What the tests cannot run without and is not there (puppeteer-core comes from NODE_PATH), or
// null.
export function missingTool() {
  try {
    require.resolve('puppeteer-core');
  } catch {
    return 'puppeteer-core (on NODE_PATH)';
  }
  return existsSync(chromium) ? null : 'chromium (' + chromium + ')';
}

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'zentharo-chromium-'));
  const browser = await require('puppeteer-core').launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  browser.process().once('exit', () => rmSync(profile, {recursive: true, force: true}));
  return browser;
}

// Until the program has taken and drawn every key pressed and waits for the next (or has ended).
export const settled = page => page.waitForFunction(
    () => window.zentharoPage && window.zentharoPage.starts() > 0 && window.zentharoPage.settled(),
    {timeout: 10000, polling: 5});

// A new tab on url, its errors reported to onError and its dialogs accepted (and listed in
// page.dialogs), set up by setUp
// before it loads; resolves once the program waits at its first screen.
export async function openPage(browser, url, onError, setUp = async () => {}) {
  const page = await browser.newPage();
  page.on('pageerror', error => onError('page error: ' + error.message));
  page.dialogs = [];  // the kinds of dialog the page opened, each accepted
  page.on('dialog', dialog => {
    page.dialogs.push(dialog.type());
    dialog.accept();
  });
  await page.setViewport({width: 1400, height: 1000});
  await setUp(page);
  await page.goto(url);
  await settled(page);
  return page;
}
