// The page as tools/serve-web delivers it, for delivery.test.mjs and measure_delivery.mjs: the
// server on a free port, a relay in front of it that counts what reaches it and can cut the
// network, headless Chromium, and a visit that waits for the program's screen.

import {spawn} from 'node:child_process';
import {createServer, connect} from 'node:net';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

export const repository = join(dirname(fileURLToPath(import.meta.url)), '../..');
export const serveWeb = join(repository, 'tools/serve-web');

// tools/serve-web on a port of its choosing; resolves once it has printed the address to open.
export function startServeWeb(site) {
  const child = spawn(serveWeb, ['0', site], {stdio: ['ignore', 'pipe', 'pipe']});
  let printed = '';
  child.errors = '';
  child.stderr.setEncoding('utf8').on('data', text => { child.errors += text; });
  return new Promise((resolve, reject) => {
    child.stdout.setEncoding('utf8').on('data', text => {
      printed += text;
      const address = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(printed);
      if (address) resolve({child, port: Number(address[1]), url: address[0]});
    });
    child.on('exit', status => reject(new Error(`serve-web ended (${status}) without listening: ` +
                                                child.errors)));
  });
}

// A relay on a free port to a server on 127.0.0.1 that counts the bytes each way and the request
// lines that pass. switchTo(port) ends every connection and sends the new ones to that server, or
// refuses them with null, as a lost network would.
export function startRelay(port) {
  const sockets = new Set();
  const relay = {target: port, requests: [], up: 0, down: 0};
  const server = createServer(client => {
    if (relay.target === null) return client.destroy();
    const upstream = connect(relay.target, '127.0.0.1');
    client.on('data', chunk => {
      relay.up += chunk.length;
      for (const line of chunk.toString('latin1').matchAll(/^([A-Z]+ \S+) HTTP\/1\.1\r$/gm)) {
        relay.requests.push(line[1]);
      }
    });
    upstream.on('data', chunk => { relay.down += chunk.length; });
    client.pipe(upstream).pipe(client);
    for (const socket of [client, upstream]) {
      sockets.add(socket);
      socket.on('error', () => {});
      socket.on('close', () => { client.destroy(); upstream.destroy(); sockets.delete(socket); });
    }
  });
  relay.reset = () => Object.assign(relay, {requests: [], up: 0, down: 0});
  relay.switchTo = target => {
    relay.target = target;
    for (const socket of sockets) socket.destroy();
  };
  relay.close = () => { relay.switchTo(null); server.close(); };
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => {
    relay.url = `http://127.0.0.1:${server.address().port}/`;
    resolve(relay);
  }));
}

// A new tab that keeps its page errors and console messages (page.errors, page.messages), and
// lets the page go without asking (it asks while the program runs).
export async function openTab(browser) {
  const page = await browser.newPage();
  Object.assign(page, {errors: [], messages: []});
  page.on('pageerror', error => page.errors.push(error.message));
  page.on('console', message => page.messages.push(message.text()));
  page.on('dialog', dialog => dialog.accept());
  return page;
}

// Loads url in the page (or reloads it) until the program runs and shows the prompt of its title
// screen; returns that row of the screen, or '' if it does not come.
export async function showTitle(page, url) {
  if (!await (url ? page.goto(url) : page.reload()).then(() => true, () => false)) return '';
  const row = await page.waitForFunction(() => {
    const view = window.zentharoPage;
    if (!view || view.starts() === 0) return false;
    const buffer = view.terminal.buffer.active;
    for (let y = 0; y < buffer.length; y++) {
      const text = buffer.getLine(y).translateToString(true).trim();
      if (text.includes('<ENTER>')) return text;
    }
    return false;
  }, {timeout: 10000}).catch(() => null);
  return row ? row.jsonValue() : '';
}

// Until the page's service worker is active, or the timeout; true if it is.
export async function workerActive(page, timeout = 10000) {
  return page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration?.active?.state === 'activated';
  }, {timeout}).then(() => true, () => false);
}

// Until a request has reached the relay, at most 15 s: on a visit to the site, the browser checks
// the service worker for a new build a little after the page's load.
export async function updateCheck(relay) {
  for (let wait = 0; wait < 150 && relay.requests.length === 0; wait++) {
    await new Promise(tick => setTimeout(tick, 100));
  }
}
