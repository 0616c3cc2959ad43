// Figures of the web page in headless Chromium (measured, not tested): the time from navigation to
// the first screen (median of 10 loads), from a key press (its keydown's time stamp) to the console's
// row being painted with its echo (median of 30 keys), the main thread's busy share while the
// program waits at the menu (over 20 s), and the size of the site's files, raw and gzip.
//
//   node measure.mjs SITE_DIR

import {readFileSync, readdirSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {gzipSync} from 'node:zlib';
import {createRequire} from 'node:module';
import {serve} from './static_server.mjs';

const puppeteer = createRequire(import.meta.url)('puppeteer-core');
const site = resolve(process.argv[2] || '.');
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve(site);
const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                        headless: true, args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-gpu']});
const page = await browser.newPage();
page.on('dialog', dialog => dialog.accept());
const settled = () => page.waitForFunction(() => window.zentharoPage && window.zentharoPage.starts() > 0 &&
                                           window.zentharoPage.settled(), {polling: 'raf'});
const loads = [];
for (let i = 0; i < 10; i++) {
  await page.goto(server.url + (i % 2 ? 'index.html' : ''));
  await settled();
  loads.push(await page.evaluate(() => window.zentharoPage.timings().firstScreen));
}
await page.keyboard.press('Enter');
await settled();
const echoes = [];
for (let i = 0; i < 30; i++) {
  await page.keyboard.press(i < 15 ? '1' : 'Backspace');
  await settled();
  const t = await page.evaluate(() => window.zentharoPage.timings());
  echoes.push(t.painted - t.key);
}
const client = await page.createCDPSession();
await client.send('Performance.enable');
const busy = async () => (await client.send('Performance.getMetrics')).metrics
    .find(metric => metric.name === 'TaskDuration').value;
const before = await busy();
await new Promise(resolve => setTimeout(resolve, 20000));
const idle = (await busy()) - before;
await browser.close();
server.close();

let raw = 0;
let gzip = 0;
const sizes = readdirSync(site).filter(name => !/\.(br|gz)$/.test(name)).sort().map(name => {
  const data = readFileSync(join(site, name));
  const packed = gzipSync(data, {level: 9}).length;
  raw += data.length;
  gzip += packed;
  return `  ${name.padEnd(12)} ${String(data.length).padStart(8)} raw ${String(packed).padStart(8)} gzip`;
});
console.log(`navigation to first screen: median ${median(loads).toFixed(1)} ms of 10 loads ` +
            `(${loads.map(t => t.toFixed(0)).join(' ')})`);
console.log(`key press to its row painted: median ${median(echoes).toFixed(1)} ms of 30 keys`);
console.log(`main thread busy while waiting at the menu: ${(idle * 1000).toFixed(0)} ms in 20 s ` +
            `(${(idle / 20 * 100).toFixed(2)} %)`);
console.log(sizes.join('\n'));
console.log(`  all          ${String(raw).padStart(8)} raw ${String(gzip).padStart(8)} gzip`);
