// A figure of the web page (measured, not tested): in how many freshly started browsers the first
// key typed at the main menu goes in more than once, each way of typing it: a plain key press, with
// the CPU slowed four times, with the first keydown stalled 150 ms, and from a soft keyboard
// (keydown 229, then the text inserted).
//
//   node measure_first_key.mjs SITE_DIR [LAUNCHES]      (10 launches each way unless given)

import {resolve} from 'node:path';
import {serve} from './static_server.mjs';
import {launch, openPage, settled} from './browser.mjs';

const site = resolve(process.argv[2] || 'build/web/site');
const launches = Number(process.argv[3] || 10);
const server = await serve(site);

const stall = () => window.addEventListener('keydown', () => {
  const end = performance.now() + 150;
  while (performance.now() < end) { /* busy */ }
}, {capture: true, once: true});
const soft = {key: 'Unidentified', code: '', windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229};
const ways = [
  {name: 'plain', type: page => page.keyboard.press('1')},
  {name: 'CPU x4', setUp: page => page.emulateCPUThrottling(4), type: page => page.keyboard.press('1')},
  {name: 'stall 150 ms', setUp: page => page.evaluateOnNewDocument(stall),
   type: page => page.keyboard.press('1')},
  {name: 'soft keyboard', type: async page => {
    const cdp = await page.createCDPSession();
    await cdp.send('Input.dispatchKeyEvent', {type: 'rawKeyDown', ...soft});
    await cdp.send('Input.insertText', {text: '1'});
    await cdp.send('Input.dispatchKeyEvent', {type: 'keyUp', ...soft});
  }},
];

for (const {name, setUp, type} of ways) {
  let doubled = 0;
  for (let i = 0; i < launches; i++) {
    const browser = await launch();
    try {
      const page = await openPage(browser, server.url + 'index.html', () => {}, setUp);
      await page.keyboard.press('Enter');
      await settled(page);
      await type(page);
      await settled(page);
      const field = await page.evaluate(() => {
        const buffer = window.zentharoPage.terminal.buffer.active;
        for (let row = 0; row < 25; row++) {
          const text = buffer.getLine(row).translateToString(true);
          if (text.includes('Selection is')) return text.split('Selection is')[1].trim();
        }
        return null;
      });
      if (field !== '1') doubled++;
    } finally {
      await browser.close();
    }
  }
  console.log(`first key typed more than once (${name}): ${doubled} of ${launches} fresh launches`);
}
server.close();
