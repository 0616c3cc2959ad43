// The page's delivery by tools/serve-web: the content coding chosen from Accept-Encoding among the
// build's brotli and gzip copies, the content types, the cache headers and ETags, the paths that
// lead out of the site, and how the server starts, refuses and stops. Then in headless Chromium:
// the web app manifest, the service worker, a second visit that takes nothing but the worker's
// update check, a reload with the network cut, and the page from file://.
//
//   node delivery.test.mjs [SITE_DIR]      (build/web/site unless given)
// puppeteer-core comes from NODE_PATH (the web build's npm folder), the browser is the system's
// chromium (CHROMIUM overrides the path). Without them the browser checks are skipped, except with
// CI=true, where that is a failure.

import {execFile} from 'node:child_process';
import {cpSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, symlinkSync,
        writeFileSync} from 'node:fs';
import {request} from 'node:http';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import {extname, join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';
import {brotliDecompressSync, gunzipSync} from 'node:zlib';
import {openTab, repository, serveWeb, showTitle, startRelay,
        startServeWeb, updateCheck, workerActive} from './delivery.mjs';
import {launch, missingTool} from './browser.mjs';

const site = resolve(process.argv[2] || join(repository, 'build/web/site'));
const failures = [];
function check(condition, what) {
  if (!condition) failures.push(what);
  console.log((condition ? 'ok    ' : 'FAIL  ') + what);
}

function get(port, path, headers = {}, method = 'GET') {
  return new Promise((done, fail) => {
    request({host: '127.0.0.1', port, path, method, headers}, response => {
      const chunks = [];
      response.on('data', chunk => chunks.push(chunk));
      response.on('end', () => done({status: response.statusCode, headers: response.headers,
                                     body: Buffer.concat(chunks)}));
    }).on('error', fail).end();
  });
}

const decode = {br: brotliDecompressSync, gzip: gunzipSync, identity: body => body};
// The site's own files, not the compressed copies beside them; the text ones have those copies.
const siteFiles = readdirSync(site).filter(name => !/\.(br|gz)$/.test(name)).sort();
const textKinds = ['.html', '.js', '.css', '.webmanifest', '.json', '.svg'];
const isText = name => textKinds.includes(extname(name));

// A small site of every kind of file, with links that lead in and out of it.
const scratch = mkdtempSync(join(tmpdir(), 'zentharo-delivery-'));
const fixture = join(scratch, 'site');
const kinds = [['index.html', 'text/html'], ['a.js', 'text/javascript'], ['a.css', 'text/css'],
               ['a.json', 'application/json'], ['a.webmanifest', 'application/manifest+json'],
               ['a.svg', 'image/svg+xml'], ['a.png', 'image/png'], ['a.wasm', 'application/wasm']];
mkdirSync(fixture);
writeFileSync(join(scratch, 'outside.txt'), 'outside the site');
for (const [name] of kinds) writeFileSync(join(fixture, name), 'the file ' + name);
symlinkSync('a.js', join(fixture, 'inside.js'));
symlinkSync('../outside.txt', join(fixture, 'leak.txt'));
symlinkSync('..', join(fixture, 'up'));

const server = await startServeWeb(site);
const other = await startServeWeb(fixture);
try {
  // The coding: of br and gzip the one weighed most (br when equal), else the file as it is.
  const codings = [['br, gzip', 'br'], ['gzip, deflate, br, zstd', 'br'], ['gzip', 'gzip'],
                   ['GZip', 'gzip'], ['', undefined], [undefined, undefined],
                   ['identity', undefined], ['gzip;q=0, br', 'br'], ['br;q=0, gzip', 'gzip'],
                   ['br;q=0.5, gzip', 'gzip'], ['*', 'br'], ['*;q=0', undefined],
                   ['deflate, zstd', undefined]];
  for (const [accept, coding] of codings) {
    const wrong = [];
    for (const name of siteFiles) {
      const expected = isText(name) ? coding : undefined;
      const got = await get(server.port, '/' + name,
                            accept === undefined ? {} : {'Accept-Encoding': accept});
      const bytes = readFileSync(join(site, name));
      if (got.status !== 200 || !decode[expected ?? 'identity'](got.body).equals(bytes) ||
          got.headers['content-encoding'] !== expected || got.headers.vary !== 'Accept-Encoding') {
        wrong.push(`${name} (${got.status} ${got.headers['content-encoding']})`);
      }
    }
    check(wrong.length === 0, `Accept-Encoding ${JSON.stringify(accept)}: ` +
          `${coding || 'identity'}, the file's bytes once decoded, Vary ${wrong.join(' ')}`);
  }
  check(siteFiles.includes('service_worker.js') && siteFiles.includes('manifest.webmanifest'),
        'the site has its service worker and manifest: ' + siteFiles.join(' '));

  // Every file says no-cache with an ETag, one for each coding; a current ETag gets 304.
  const plain = await get(server.port, '/index.html');
  const packed = await get(server.port, '/index.html', {'Accept-Encoding': 'br'});
  const cached = [];
  for (const name of siteFiles) {
    const got = await get(server.port, '/' + name);
    if (got.headers['cache-control'] !== 'no-cache' || !got.headers.etag) cached.push(name);
  }
  check(cached.length === 0, 'every file goes with Cache-Control: no-cache and an ETag ' + cached);
  check(/^"[^"]+"$/.test(plain.headers.etag) && packed.headers.etag !== plain.headers.etag,
        `an ETag for each coding: ${plain.headers.etag} ${packed.headers.etag}`);
  const validations = [[plain.headers.etag, 304], ['W/' + plain.headers.etag, 304],
                       [`"other", ${plain.headers.etag}`, 304], ['*', 304], ['"other"', 200],
                       [packed.headers.etag, 200]];
  for (const [tag, status] of validations) {
    const got = await get(server.port, '/index.html', {'If-None-Match': tag});
    check(got.status === status && (status === 200) === (got.body.length > 0),
          `If-None-Match: ${tag} gets ${status} (${got.status}, ${got.body.length} bytes)`);
  }
  const head = await get(server.port, '/index.html', {}, 'HEAD');
  check(head.status === 200 && head.body.length === 0 &&
        Number(head.headers['content-length']) === readFileSync(join(site, 'index.html')).length,
        'HEAD gets the headers of GET and no body');
  const post = await get(server.port, '/index.html', {}, 'POST');
  check(post.status >= 400 && !post.body.equals(plain.body), `POST is refused (${post.status})`);

  for (const [name, type] of kinds) {
    const got = await get(other.port, '/' + name);
    const sent = got.headers['content-type'];
    check(sent.split(';')[0] === type && got.body.toString() === 'the file ' + name,
          `${name} is sent as ${type} (${sent})`);
  }
  const inside = await get(other.port, '/inside.js');
  check(inside.status === 200 && inside.body.toString() === 'the file a.js',
        'a link within the site is followed');
  for (const path of ['/../outside.txt', '/%2e%2e/outside.txt', '/%2E%2E%2Foutside.txt',
                      '/..%2foutside.txt', '/a.js/../../outside.txt', '/leak.txt',
                      '/up/outside.txt', '/nothing.js', '/%00']) {
    const got = await get(other.port, path);
    check(got.status === 404 && !got.body.includes('outside the site'),
          `${path} gets 404 (${got.status})`);
  }

  // A port it cannot have, or no site: one line on stderr saying why, nothing on stdout.
  const busy = createServer();
  await new Promise(listening => busy.listen(0, '127.0.0.1', listening));
  const port = busy.address().port;
  // The site is named, so that the port is what is refused whichever tree built it.
  const refusals = [[[String(port), site], `cannot listen on 127.0.0.1:${port}: address already in use`],
                    [['65536', site], 'cannot listen on 127.0.0.1:65536: not a port number'],
                    [['http', site], 'cannot listen on 127.0.0.1:http: not a port number'],
                    [['0', join(scratch, 'nothing')], 'no site in ' + join(scratch, 'nothing')]];
  for (const [args, reason] of refusals) {
    const run = await new Promise(done => execFile(serveWeb, args, {timeout: 10000},
        (error, stdout, stderr) => done({status: error?.code ?? 0, stdout, stderr})));
    const lines = run.stderr.trim().split('\n');
    check(Number.isInteger(run.status) && run.status !== 0 && run.stdout === '' &&
          lines.length === 1 && lines[0].startsWith('serve-web: ' + reason),
          `serve-web ${args.join(' ')} fails (${run.status}) with: ${run.stderr.trim()}`);
  }
  busy.close();

  await browserChecks();
} finally {
  const stopped = new Promise(done => server.child.on('exit', (status, signal) =>
    done({status, signal})));
  server.child.kill('SIGINT');
  const {status, signal} = await stopped;
  check([0, 130].includes(status) && server.child.errors === '',
        `Ctrl+C stops it quietly (${status} ${signal})`);
  other.child.kill();
  rmSync(scratch, {recursive: true});
}

async function browserChecks() {
  const missing = missingTool();
  if (missing) {
    if (process.env.CI === 'true') check(false, 'the browser checks need ' + missing);
    else console.log('skip  the browser checks: no ' + missing);
    return;
  }
  const relay = await startRelay(server.port);
  let newBuild;
  const browser = await launch();
  try {
    const first = await openTab(browser);
    check(await showTitle(first, relay.url) !== '', 'a first visit shows the title screen');
    check(await workerActive(first), 'the service worker activates');
    const cdp = await first.createCDPSession();
    const manifest = await cdp.send('Page.getAppManifest');
    check(manifest.url === relay.url + 'manifest.webmanifest' && manifest.errors.length === 0 &&
          JSON.parse(manifest.data).short_name === 'Zentharo',
          'the manifest is fetched and parsed ' + JSON.stringify(manifest.errors));
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0,
          'the page can be installed as an app ' + JSON.stringify(installabilityErrors));
    const cache = await first.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      return {names, urls: (await cache.keys()).map(request => request.url)};
    });
    const kept = ['', ...siteFiles.filter(name => name !== 'service_worker.js')]
        .map(name => relay.url + name);
    check(cache.names.length === 1 && /^zentharo-[0-9a-f]{16}$/.test(cache.names[0]) &&
          cache.urls.sort().join() === kept.sort().join(),
          `one cache, named after the build, holds every file of the site: ${cache.names}`);

    relay.reset();
    const second = await openTab(browser);
    const shown = await showTitle(second, relay.url);
    await updateCheck(relay);
    check(shown !== '' && relay.requests.join() === 'GET /service_worker.js',
          `a second visit takes only the worker's update check: ${relay.requests.join(' ')} ` +
          `(${relay.up} bytes up, ${relay.down} down)`);

    // A new build (here the same files and a worker with another cache name) is found by the next
    // visit's update check; once the site's tabs are closed it takes over and drops the old cache.
    const hash = cache.names[0].slice('zentharo-'.length);
    const newHash = hash.replace(/.$/, last => last === '0' ? '1' : '0');
    const rebuilt = join(scratch, 'rebuilt');
    cpSync(site, rebuilt, {recursive: true, filter: path => !/\.(br|gz)$/.test(path)});
    const worker = readFileSync(join(site, 'service_worker.js'), 'utf8');
    writeFileSync(join(rebuilt, 'service_worker.js'), worker.replace(hash, newHash));
    newBuild = await startServeWeb(rebuilt);
    relay.switchTo(newBuild.port);
    await showTitle(second, relay.url);
    const found = await second.waitForFunction(async () =>
      (await navigator.serviceWorker.getRegistration()).waiting !== null, {timeout: 15000})
        .then(() => true, () => false);
    for (const tab of await browser.pages()) await tab.close();
    const third = await openTab(browser);
    await showTitle(third, relay.url);
    const caught = await third.waitForFunction(async name => (await caches.keys()).join() === name,
                                               {timeout: 10000}, 'zentharo-' + newHash)
        .then(() => true, () => false);
    check(found && caught, 'a new build is found by the update check, and takes over once the ' +
          `tabs are closed with its own cache alone: ${await third.evaluate(() => caches.keys())}`);

    relay.switchTo(null);
    const offline = await showTitle(third);
    const controlled = await third.evaluate(() => Boolean(navigator.serviceWorker?.controller));
    check(offline !== '' && controlled,
          'with the network cut, a reload still shows the title screen: ' + offline);

    const local = await openTab(browser);
    const fromFile = await showTitle(local, pathToFileURL(join(site, 'index.html')).href);
    const registered = await local.evaluate(() => 'serviceWorker' in navigator ?
      navigator.serviceWorker.getRegistrations().then(all => all.length, () => 0) : 0);
    // (Chromium logs its own refusal to fetch the manifest from file://; that is not the page's.)
    const tried = local.messages.filter(text => /offline|service ?worker/i.test(text));
    check(fromFile !== '' && registered === 0 && local.errors.length === 0 && tried.length === 0,
          'from file:// the page works, without a worker or an error ' + local.errors + tried);
  } finally {
    await browser.close();
    relay.close();
    newBuild?.child.kill();
  }
}

console.log(failures.length === 0 ? 'delivery tests: all passed' :
            'delivery tests: ' + failures.length + ' failed');
process.exit(failures.length === 0 ? 0 : 1);
