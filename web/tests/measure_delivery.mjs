// Figures of the page's delivery by tools/serve-web in headless Chromium (measured, not tested):
// the bytes a first visit takes from the server, the service worker's install included, and those
// of a second visit, with the requests that reach the server; then the site's files, as they are
// and as the brotli and gzip copies the server sends.
//
//   node measure_delivery.mjs [SITE_DIR]      (build/web/site unless given; puppeteer-core from
//                                              NODE_PATH, as for delivery.test.mjs)

import {readdirSync, statSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {openTab, repository, showTitle, startRelay, startServeWeb, updateCheck,
        workerActive} from './delivery.mjs';
import {launch} from './browser.mjs';

const site = resolve(process.argv[2] || join(repository, 'build/web/site'));
const server = await startServeWeb(site);
const relay = await startRelay(server.port);
const browser = await launch();
async function visit() {
  relay.reset();
  const page = await openTab(browser);
  if (!await showTitle(page, relay.url)) throw new Error('the page did not start');
  return page;
}
const report = what => console.log(`${what}: ${relay.down} bytes from the server, ${relay.up} ` +
                                   `to it, requests: ${relay.requests.join(', ')}`);
try {
  await workerActive(await visit());
  report('first visit');
  await visit();
  await updateCheck(relay);
  report('second visit');
} finally {
  await browser.close();
  relay.close();
  server.child.kill();
}

const size = name => statSync(join(site, name), {throwIfNoEntry: false})?.size ?? 0;
const row = (name, sizes) => console.log(name.padEnd(20) +
                                         sizes.map(n => String(n).padStart(9)).join(''));
const total = [0, 0, 0];
row('file', ['raw', 'brotli', 'gzip']);
for (const name of readdirSync(site).filter(name => !/\.(br|gz)$/.test(name)).sort()) {
  const sizes = [size(name), size(name + '.br'), size(name + '.gz')];
  sizes.forEach((n, i) => { total[i] += n; });
  row(name, sizes);
}
row('all', total);
