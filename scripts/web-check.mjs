// Plays the browser build in headless Chromium as a portrait phone with touch and checks it:
// node scripts/web-check.mjs SITE_DIR OUTPUT_DIR [NEXT_SITE_DIR]
// It serves SITE_DIR itself on localhost (and NEXT_SITE_DIR, a newer build, in its place when
// the update is checked; the server can also go off the network or cut a file short). The
// first minute of the game (taps for coins, one DNA strand bought, the strand on the chain),
// the page as an app (manifest, icons, its cache), the coins and the strand across a reload
// with the network off, a new build taken at the next start with the save kept, a rewarded
// video watched to its reward, then a mahjong round from a save with five chosen cards.
// Screenshots and figures.json (download and cache sizes, start-up and frame times) go to
// OUTPUT_DIR. Needs playwright-core (scripts/web-check.sh installs it) and Debian's chromium.
import { createRequire } from 'node:module';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const require = createRequire(path.join(process.cwd(), 'noop.js'));
const { chromium } = require('playwright-core');

const [siteDir, outDir = '.', nextSiteDir = ''] = process.argv.slice(2);
fs.mkdirSync(outDir, { recursive: true });
const results = [];
const check = (name, ok, detail = '') => {
  results.push(ok);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  return ok;
};
const figures = { partSeconds: {} };
// A server of a site. `root` is the build it serves; `offline` refuses every connection; `cut`
// names a file it sends only half of before dropping the connection (`cutTimes` times, every
// time unless set). Each answered request is counted in `served`. Each server is an origin of
// its own, with its own storage and service worker in the browser.
const types = { html: 'text/html; charset=utf-8', js: 'text/javascript', wasm: 'application/wasm', json: 'application/json',
                data: 'application/octet-stream', webmanifest: 'application/manifest+json', png: 'image/png' };
const serveSite = async (dir) => {
  const site = { root: path.resolve(dir), offline: false, cut: null, cutTimes: Infinity, served: [] };
  site.server = http.createServer((request, response) => {
    if (site.offline) {
      request.socket.destroy();
      return;
    }
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname).replace(/^\/+/, '') || 'pelotrix.html';
    const file = path.resolve(site.root, name);
    if (!file.startsWith(site.root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const bytes = fs.readFileSync(file);
    const tag = '"' + crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 32) + '"';
    site.served.push(name);
    const headers = { 'Content-Type': types[name.split('.').pop()] || 'application/octet-stream',
                      'Content-Length': bytes.length, ETag: tag, 'Cache-Control': 'no-cache' };
    if (site.cut === name && site.cutTimes > 0) {
      site.cutTimes -= 1;
      response.writeHead(200, headers);
      response.write(bytes.subarray(0, bytes.length >> 1), () => request.socket.destroy());
      return;
    }
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, { ETag: tag, 'Cache-Control': 'no-cache' }).end();
      return;
    }
    response.writeHead(200, headers).end(bytes);
  });
  await new Promise((resolve) => site.server.listen(0, '127.0.0.1', resolve));
  site.url = `http://127.0.0.1:${site.server.address().port}/pelotrix.html`;
  return site;
};
const site = await serveSite(siteDir);
const url = site.url;

// WEB_CHECK_VERBOSE=1 narrates the mahjong moves; WEB_CHECK_ONLY=layout|ads|update|play|mahjong runs one
// part (and WEB_CHECK_ONLY=startup the start-up timing over a phone's network, by hand only).
const verbose = process.env.WEB_CHECK_VERBOSE === '1';
const selected = (part) => !process.env.WEB_CHECK_ONLY || process.env.WEB_CHECK_ONLY === part;
// Starts a part (its wall time goes into the figures); whether it is selected.
const runs = (part) => {
  const now = Date.now();
  if (runs.last) figures.partSeconds[runs.last.part] = (now - runs.last.at) / 1000;
  runs.last = { part, at: now };
  return selected(part);
};

// Base64 streams of boxed values, as the game stores them (`pelotrix nrbf encode`).
const kBoxedFive = 'AAEAAAD/////AQAAAAAAAAAEAQAAAAxTeXN0ZW0uSW50MzIBAAAAB21fdmFsdWUACAUAAAAL';
const kBoxedTrue = 'AAEAAAD/////AQAAAAAAAAAEAQAAAA5TeXN0ZW0uQm9vbGVhbgEAAAAHbV92YWx1ZQABAQs=';
// A save with five chosen cards: the mahjong location is open.
const mahjongSave = {
  amountOfChosedCards: kBoxedFive,
  libraryAvailable: kBoxedTrue,
  '0_monsterCard': 'Owl,One',
  '1_monsterCard': 'Wolf,One',
  '2_monsterCard': 'Armadil,One',
  '3_monsterCard': 'Bizun,One',
  '4_monsterCard': 'CrabRed,One',
};

// An egg of common rarity in the third incubator with an hour left, as the incubator stores
// them: the speed-up video has an egg to take thirty minutes off.
const kOwlEgg = 'AAEAAAD/////AQAAAAAAAAAMAgAAAD9QZWxvdHJpeCwgVmVyc2lvbj0wLjAuMC4wLCBDdWx0dXJlPW5ldXRyYWwsIFB1YmxpY0tleVRva2VuPW51bGwFAQAAABRQZWxvdHJpeC5ETkFNYWluLkVnZwMAAAAIX2VnZ1R5cGUFX3JhcmUIX21vbnN0ZXIEBAQYUGVsb3RyaXguRE5BTWFpbi5FZ2dUeXBlAgAAABVQZWxvdHJpeC5ETkFNYWluLlJhcmUCAAAAGFBlbG90cml4LkROQU1haW4uTW9uc3RlcgIAAAACAAAABf3///8YUGVsb3RyaXguRE5BTWFpbi5FZ2dUeXBlAQAAAAd2YWx1ZV9fAAgCAAAABAAAAAX8////FVBlbG90cml4LkROQU1haW4uUmFyZQEAAAAHdmFsdWVfXwAIAgAAAAAAAAAJBQAAAAUFAAAAGFBlbG90cml4LkROQU1haW4uTW9uc3RlcgMAAAAFX3R5cGUIX2RuYVR5cGUGX3N0YXJzBAQEEFBlbG90cml4Lk1vYlR5cGUCAAAAEFBlbG90cml4LkROQVR5cGUCAAAADlBlbG90cml4LlN0YXJzAgAAAAIAAAAF+v///xBQZWxvdHJpeC5Nb2JUeXBlAQAAAAd2YWx1ZV9fAAgCAAAABQAAAAX5////EFBlbG90cml4LkROQVR5cGUBAAAAB3ZhbHVlX18ACAIAAAAAAAAABfj///8OUGVsb3RyaXguU3RhcnMBAAAAB3ZhbHVlX18ACAIAAAAAAAAACw==';
const kBoxedHour = 'AAEAAAD/////AQAAAAAAAAAEAQAAAA1TeXN0ZW0uU2luZ2xlAQAAAAdtX3ZhbHVlAAsAAGFFCw==';
const eggSave = { Incubator3_egg: kOwlEgg, Incubator3_timer: kBoxedHour };

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
});
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// One page of the game with its console and script errors collected.
const openGame = async (context) => {
  const page = await context.newPage();
  const game = { page, log: [], errors: [] };
  page.on('console', (m) => game.log.push(m.text()));
  page.on('pageerror', (e) => game.errors.push(String(e)));
  return game;
};

// A read-only query of the running game (see app/WebMain.cpp).
const probe = (page, query) => page.evaluate((q) => {
  if (!window.__probeText) window.__probeText = _malloc(1024);
  stringToUTF8(q, window.__probeText, 1024);
  return JSON.parse(UTF8ToString(_pelotrix_probe(window.__probeText)));
}, query);

const waitFor = async (page, query, test, seconds) => {
  for (let i = 0; i < seconds * 10; ++i) {
    const answer = await probe(page, query).catch(() => null);
    if (answer && test(answer)) return true;
    await page.waitForTimeout(100);
  }
  return false;
};

const started = (page) => page.waitForFunction(
  () => document.getElementById('status').style.display === 'none' && typeof _pelotrix_probe === 'function',
  null, { timeout: 60000 });

// A finger on a named object, at its point in the drawing buffer scaled to the page.
const tapNamed = async (page, name) => {
  const point = await probe(page, `point ${name}`);
  if (point.error) throw new Error(point.error);
  const at = await page.evaluate(({ x, y }) => {
    const canvas = document.getElementById('canvas');
    const r = canvas.getBoundingClientRect();
    return { x: r.left + x * r.width / canvas.width, y: r.top + y * r.height / canvas.height };
  }, point);
  await page.touchscreen.tap(at.x, at.y);
};

const coins = async (page) => Number((await probe(page, 'text CoinsText')).text);
const strands = async (page) => (await probe(page, 'objects Strand')).objects.filter((o) => o.active).length;
const stored = (page) => page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('pelotrix/')).sort());

// Taps the laboratory until some DNA button takes the balance: that kind, or null after 60 taps.
const tapUntilBuyable = async (page) => {
  for (let taps = 0; taps < 60; ++taps) {
    for (const kind of ['Agility', 'Strength', 'Love', 'Atom'])
      if ((await probe(page, `interactable DNAButton_${kind}`)).interactable) return kind;
    await tapNamed(page, 'TapArea');
    await page.waitForTimeout(120);
  }
  return null;
};

// Frame figures over `seconds` of the current screen; also the animation-frame interval the
// page gets, which bounds the frame rate from above.
const measureFrames = async (page, seconds) => {
  await probe(page, 'frames-reset');
  const intervals = await page.evaluate((ms) => new Promise((resolve) => {
    const times = [];
    const step = (t) => {
      times.push(t);
      if (t - times[0] < ms) requestAnimationFrame(step);
      else resolve(times.slice(1).map((v, i) => v - times[i]));
    };
    requestAnimationFrame(step);
  }), seconds * 1000);
  const work = await probe(page, 'frames');
  intervals.sort((a, b) => a - b);
  const mean = intervals.reduce((s, v) => s + v, 0) / Math.max(1, intervals.length);
  return { work, frameIntervalMeanMs: mean, frameIntervalP95Ms: intervals[Math.floor(intervals.length * 0.95)] };
};

// The files a build's service worker keeps, from its list.
const builtFiles = (dir) => {
  const text = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  return JSON.parse(/^const FILES = (\[[\s\S]*?\n\]);$/m.exec(text)[1]);
};
const buildOf = (dir) => /^const BUILD = '(.*)';$/m.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1];

// The page's cache of its build: its files and bytes, and what the origin's storage holds.
const cacheFigures = (page) => page.evaluate(async () => {
  const names = await caches.keys();
  const cache = await caches.open('pelotrix-' + pelotrixBuild.version);
  let bytes = 0;
  const requests = await cache.keys();
  for (const request of requests) bytes += (await (await cache.match(request)).arrayBuffer()).byteLength;
  const estimate = await navigator.storage.estimate();
  return { caches: names, files: requests.length, bytes, originUsageBytes: estimate.usage };
});

// The manifest as Chromium reads it (no parse errors, the fields an installed app needs, the
// page's colours), each icon loading at its declared size, and Chromium's installability
// verdict (a headless profile is always "incognito", which is not the page's fault).
const checkManifest = async (context, page) => {
  const cdp = await context.newCDPSession(page);
  const { url: manifestUrl, errors, data } = await cdp.send('Page.getAppManifest');
  check('the page links its manifest', Boolean(manifestUrl && data), manifestUrl);
  check('the manifest parses without errors', errors.length === 0, errors.map((e) => e.message).join(' | '));
  const manifest = JSON.parse(data || '{}');
  const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
  const rgb = (hex) => `rgb(${parseInt(hex.slice(1, 3), 16)}, ${parseInt(hex.slice(3, 5), 16)}, ${parseInt(hex.slice(5, 7), 16)})`;
  check('the manifest names the game, standalone and portrait',
        manifest.name === 'Pelotrix' && manifest.short_name === 'Pelotrix' && manifest.display === 'standalone' &&
        manifest.orientation === 'portrait', JSON.stringify({ ...manifest, icons: undefined }));
  check('the manifest colours are the loading screen\'s', rgb(manifest.background_color || '#000000') === background &&
        manifest.theme_color === manifest.background_color, `${manifest.background_color} ${manifest.theme_color}, page ${background}`);
  const icons = manifest.icons || [];
  const purposes = icons.map((i) => i.purpose).join(',');
  check('the manifest has 192, 512 and maskable icons',
        ['192x192', '512x512'].every((s) => icons.some((i) => i.sizes === s && i.purpose === 'any')) &&
        icons.some((i) => i.purpose === 'maskable'), `${icons.map((i) => i.sizes).join(',')} ${purposes}`);
  for (const icon of icons) {
    const size = await page.evaluate(async (src) => {
      const response = await fetch(src);
      if (!response.ok) return `HTTP ${response.status}`;
      const bitmap = await createImageBitmap(await response.blob());
      return `${bitmap.width}x${bitmap.height}`;
    }, new URL(icon.src, manifestUrl).href).catch((e) => String(e));
    check(`the icon ${icon.src} loads at ${icon.sizes}`, size === icon.sizes, size);
  }
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  const blocking = installabilityErrors.filter((e) => e.errorId !== 'in-incognito');
  check('Chromium finds the page installable', blocking.length === 0, blocking.map((e) => e.errorId).join(', '));
  await cdp.detach();
};

// The service worker's registration as the page sees it.
const registration = (page) => page.evaluate(async () => {
  const r = await navigator.serviceWorker.getRegistration();
  return { installing: Boolean(r && r.installing), waiting: Boolean(r && r.waiting), active: Boolean(r && r.active),
           caches: await caches.keys(), build: pelotrixBuild.version,
           offered: getComputedStyle(document.getElementById('update')).display !== 'none' };
});
const until = async (page, test, seconds) => {
  for (let i = 0; i < seconds * 5; ++i) {
    const state = await registration(page).catch(() => null);
    if (state && test(state)) return state;
    await page.waitForTimeout(200);
  }
  return registration(page);
};

// --- A new build served in place of the old one, on an origin of its own: first cut short
// (the worker tries it and gives it up, the old build still starts and plays), then whole
// (fetched in the background, offered at the next start, taken by the restart), the save read
// by the new build. ---
const updatePart = async () => {
  const site = await serveSite(siteDir);
  const context = await browser.newContext(phone);
  const game = await openGame(context);
  const { page } = game;
  await page.goto(site.url);
  await started(page);
  const kept = await page.waitForFunction(() => pelotrixOffline.cached, null, { timeout: 30000 }).then(() => true, () => false);
  check('the update case starts from a kept build', kept);

  const oldBuild = buildOf(siteDir), newBuild = buildOf(nextSiteDir);
  site.root = path.resolve(nextSiteDir);
  site.cut = 'pelotrix.wasm';
  site.cutTimes = Infinity;
  let servedBefore = site.served.length;
  await page.reload();
  await started(page);
  const triedNew = () => site.served.slice(servedBefore).includes('pelotrix.wasm');
  let state = await until(page, (s) => !s.installing && triedNew(), 30);
  check('a new build cut short is tried and given up', triedNew() && !state.waiting && state.caches.length === 1 &&
        state.caches[0] === 'pelotrix-' + oldBuild, `${triedNew() ? '' : 'never tried, '}${JSON.stringify(state)}`);
  // The old build plays on; what it earns and buys is the save the new build has to read.
  await waitFor(page, 'active TapArea', (a) => a.active, 60);
  const buyable = await tapUntilBuyable(page);
  if (buyable) {
    await tapNamed(page, `DNAButton_${buyable}`);
    await waitFor(page, 'objects Strand', (a) => a.objects.some((o) => o.active), 5);
  }
  await tapNamed(page, 'TapArea');
  await page.waitForTimeout(1500);
  const coinsSaved = await coins(page), strandsSaved = await strands(page);
  check('the old build plays after it', coinsSaved > 0 && strandsSaved === 1, `${coinsSaved} coins, ${strandsSaved} strands`);
  // The next start: the old build plays, and the whole new build comes in the background.
  site.cut = null;
  servedBefore = site.served.length;
  await page.reload();
  await started(page);
  check('after it the old build starts', await waitFor(page, 'active TapArea', (a) => a.active, 60) &&
        (await registration(page)).build === oldBuild);
  await page.waitForTimeout(1000);
  check('and keeps the save', (await coins(page)) === coinsSaved, `${await coins(page)}, saved ${coinsSaved}`);
  // The page asks for the new worker at once, but Chromium runs a registration's jobs one at a
  // time and holds its own update check of a page's worker (a low-priority task) until the
  // browser's start-up is over, up to ~60 s after launch; the new build's install queues behind
  // it. Run alone this case starts well inside that time (its install was seen to begin 60 s
  // after the page asked), so the wait covers the hold.
  state = await until(page, (s) => s.waiting, 90);
  // The running game is not interrupted; the build may be offered at this start already when
  // it was ready before the page looked.
  check('a new build is fetched in the background while the old one plays', state.waiting && state.build === oldBuild &&
        (await waitFor(page, 'active TapArea', (a) => a.active, 5)),
        `${JSON.stringify(state)}, fetched ${site.served.slice(servedBefore).join(' ')}`);
  await page.reload();
  await started(page);
  state = await registration(page);
  const text = await page.evaluate(() => document.getElementById('update').textContent);
  check('the next start offers it', state.offered && text === 'A new version is ready: restart', `${text} ${JSON.stringify(state)}`);
  await page.screenshot({ path: path.join(outDir, 'update-offered.png') });
  await Promise.all([page.waitForNavigation({ timeout: 30000 }), page.tap('#update')]);
  await started(page);
  check('the new build runs after the restart', await waitFor(page, 'active TapArea', (a) => a.active, 60));
  await page.waitForTimeout(1000);
  state = await until(page, (s) => s.caches.length === 1, 10);
  check('and only its cache is left', state.build === newBuild && state.caches.length === 1 && state.caches[0] === 'pelotrix-' + newBuild,
        JSON.stringify(state));
  check('the new build reads the old save', (await coins(page)) === coinsSaved && (await strands(page)) === strandsSaved,
        `${await coins(page)} coins, ${await strands(page)} strands, saved ${coinsSaved} and ${strandsSaved}`);
  check('no script errors around the update', game.errors.length === 0, game.errors.join(' | '));
  await context.close();
  site.server.close();
};

// --- The page on phone screens: portrait, inside the safe area, at the device pixel ratio. ---
// Each case: the viewport, the safe-area insets the browser reports (a notch and a home
// indicator, or none), and whether the canvas should span the safe area's width or height.
const layouts = [
  { name: 'phone', viewport: { width: 390, height: 844 }, insets: { top: 0, bottom: 0, left: 0, right: 0 }, spans: 'both' },
  { name: 'notch', viewport: { width: 390, height: 844 }, insets: { top: 47, bottom: 34, left: 0, right: 0 }, spans: 'height' },
  { name: 'narrow', viewport: { width: 360, height: 800 }, insets: { top: 0, bottom: 0, left: 0, right: 0 }, spans: 'width' },
  { name: 'narrow-notch', viewport: { width: 360, height: 800 }, insets: { top: 24, bottom: 24, left: 0, right: 0 }, spans: 'height' },
  { name: 'short', viewport: { width: 375, height: 667 }, insets: { top: 20, bottom: 0, left: 0, right: 0 }, spans: 'height' },
];
// --- One rewarded video watched to its reward: thirty minutes off an egg's hour. ---
const adsPart = async () => {
  const context = await browser.newContext(phone);
  await context.addInitScript((save) => {
    if (localStorage.getItem('pelotrix/Incubator3_egg') !== null) return;
    for (const [key, value] of Object.entries(save)) localStorage.setItem('pelotrix/' + key, 's:' + value);
  }, eggSave);
  const game = await openGame(context);
  const { page } = game;
  await page.goto(url);
  await started(page);
  await waitFor(page, 'active TapArea', (a) => a.active, 60);
  check('the ads start with the packaged settings', !game.log.some((l) => l.startsWith('Ads:') && l.includes('missing or malformed')),
        game.log.filter((l) => l.startsWith('Ads:')).join(' | '));
  await tapNamed(page, 'IncubatorButton');
  await waitFor(page, 'active SpeedUpButton', (a) => a.active, 30);
  const minutes = async () => {
    const answer = await probe(page, 'text Incubator3Text');
    const m = /^(\d+):(\d+):(\d+)$/.exec(answer.text || '');
    return m ? Number(m[1]) * 60 + Number(m[2]) + Number(m[3]) / 60 : NaN;
  };
  const before = await minutes();
  const offered = await waitFor(page, 'interactable SpeedUpButton', (a) => a.interactable, 20);
  check('the speed-up video is offered', offered, `egg at ${before.toFixed(1)} min`);
  if (offered) {
    // A tap before the network has a video ready shows nothing; the player taps again. A load
    // fails one time in four and is retried after 2, 4, 8... seconds: up to 36 s of tries.
    let playing = false;
    for (let tries = 0; tries < 12 && !playing; ++tries) {
      await tapNamed(page, 'SpeedUpButton');
      playing = await waitFor(page, 'active AdOverlay', (a) => a.active, 3);
    }
    check('the video plays', playing);
    // The reward arrives when the countdown ends; the card can be closed from then on.
    const paid = await waitFor(page, 'active AdOverlayClose', (a) => a.active, 15);
    const after = await minutes();
    check('the video pays its reward: thirty minutes off the egg', paid && before - after > 29 && before - after < 31,
          `${before.toFixed(1)} -> ${after.toFixed(1)} min`);
    await page.screenshot({ path: path.join(outDir, 'rewarded-video.png') });
    if (paid) await tapNamed(page, 'AdOverlayClose');
    check('the video card closes', await waitFor(page, 'active AdOverlay', (a) => !a.active, 5));
  }
  check('no script errors around the video', game.errors.length === 0, game.errors.join(' | '));
  await context.close();
};

const layoutPart = async () => {
  for (const { name, viewport, insets, spans } of layouts) {
    const context = await browser.newContext({ ...phone, viewport });
    const game = await openGame(context);
    const { page } = game;
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    await page.goto(url);
    await started(page);
    await waitFor(page, 'active TapArea', (a) => a.active, 60);
    await page.waitForTimeout(500);
    const box = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { w: c.width, h: c.height, left: r.left, top: r.top, right: r.right, bottom: r.bottom,
               cssW: r.width, cssH: r.height, ratio: devicePixelRatio, links: document.querySelectorAll('a[href]').length };
    });
    const safe = { left: insets.left, top: insets.top, right: viewport.width - insets.right, bottom: viewport.height - insets.bottom };
    const near = (a, b) => Math.abs(a - b) < 1;
    const detail = `${name}: ${JSON.stringify(box)} in ${JSON.stringify(safe)}`;
    check(`${name}: canvas is portrait`, box.cssH > box.cssW, detail);
    check(`${name}: canvas stays inside the safe area`,
          box.left >= safe.left - 0.5 && box.top >= safe.top - 0.5 && box.right <= safe.right + 0.5 && box.bottom <= safe.bottom + 0.5, detail);
    const spansWidth = near(box.cssW, safe.right - safe.left);
    const spansHeight = near(box.cssH, safe.bottom - safe.top);
    const fills = { width: spansWidth, height: spansHeight, both: spansWidth && spansHeight };
    check(`${name}: canvas fills the safe area's ${spans === 'both' ? 'width and height' : spans}`, fills[spans], detail);
    check(`${name}: canvas is centred`, near(box.left - safe.left, safe.right - box.right) && near(box.top - safe.top, safe.bottom - box.bottom), detail);
    check(`${name}: drawing buffer at the device pixel ratio`,
          box.w === Math.round(box.cssW * box.ratio) && box.h === Math.round(box.cssH * box.ratio), detail);
    check(`${name}: page carries no outside links`, box.links === 0);
    check(`${name}: no script errors`, game.errors.length === 0, game.errors.join(' | '));
    await page.screenshot({ path: path.join(outDir, `layout-${name}.png`) });
    await context.close();
  }
};
// The layouts and the video share the time: the video's countdown mostly waits.
runs('layout+ads');
await Promise.all([selected('layout') && layoutPart(), selected('ads') && adsPart()]);

// --- The first minute: laboratory, taps, a strand bought, a reload. ---
if (runs('play')) {
  const context = await browser.newContext(phone);
  const game = await openGame(context);
  const { page } = game;
  const loadStart = Date.now();
  await page.goto(url);
  await started(page);
  check('the laboratory opens', await waitFor(page, 'active TapArea', (a) => a.active, 60));
  const startup = await probe(page, 'frames');
  figures.firstFrameMs = startup.firstFrameMs;
  figures.firstInteractiveMs = startup.firstInteractiveMs;
  figures.firstInteractiveWallMs = Date.now() - loadStart;

  check('no script errors', game.errors.length === 0, game.errors.join(' | '));
  check('the game logged its start', game.log.length > 0, game.log.slice(0, 3).join(' | '));
  figures.laboratory = await measureFrames(page, 5);

  // A tap arrives as one press: a touch that went through both the touch path and the
  // mouse path would press twice, and pay twice.
  await page.evaluate(() => {
    window.__mouse = 0;
    window.addEventListener('mousedown', () => window.__mouse++, true);
  });
  const before = await coins(page);
  await tapNamed(page, 'TapArea');
  await page.waitForTimeout(300);
  const income = (await coins(page)) - before;
  check('a tap earns coins once', income > 0 && (await page.evaluate(() => window.__mouse)) === 0,
        `+${income}, mouse presses ${await page.evaluate(() => window.__mouse)}`);
  const sound = await page.evaluate(() => {
    if (typeof AL === 'undefined' || !AL.contexts) return 'no context';
    const states = Object.values(AL.contexts).filter(Boolean).map((c) => c.audioCtx.state);
    return states.join(',') || 'no context';
  });
  check('sound runs after the first touch', sound.split(',').every((s) => s === 'running'), sound);

  // Tap on until some DNA button takes the balance, then buy one strand.
  const buyable = await tapUntilBuyable(page);
  const balance = await coins(page);
  check('taps earn enough for a strand', buyable !== null, `${balance} coins`);
  const chainBefore = await strands(page);
  if (buyable) {
    await tapNamed(page, `DNAButton_${buyable}`);
    await waitFor(page, 'objects Strand', (a) => a.objects.filter((o) => o.active).length > chainBefore, 5);
  }
  const chainAfter = await strands(page);
  const afterBuy = await coins(page);
  check('the chain shows the bought strand', chainAfter === chainBefore + 1, `${chainBefore} -> ${chainAfter}`);
  check('the strand was paid for', afterBuy < balance, `${balance} -> ${afterBuy}`);
  // A few more taps, so the balance that has to survive is not the starting one.
  for (let i = 0; i < 3; ++i) {
    await tapNamed(page, 'TapArea');
    await page.waitForTimeout(120);
  }
  await page.waitForTimeout(1500);
  const saved = await coins(page);
  check('taps after the purchase earn again', saved > afterBuy, `${afterBuy} -> ${saved}`);
  await page.screenshot({ path: path.join(outDir, 'laboratory.png') });

  const keys = await stored(page);
  check('the store writes into the page storage', keys.includes('pelotrix/coins_'), `${keys.length} keys`);

  // --- The page as an app: manifest, icons, and the build kept for a start without the network. ---
  const bar = await page.evaluate(() => ({ ...document.getElementById('bar').dataset }));
  const downloads = ['pelotrix.js', 'pelotrix.wasm', 'pelotrix.data'].reduce((s, n) => s + fs.statSync(path.join(siteDir, n)).size, 0);
  check('the first download counts its bytes on the bar', Number(bar.loaded) === downloads && Number(bar.total) === downloads,
        `${bar.loaded} of ${bar.total}, the files have ${downloads}`);
  await checkManifest(context, page);
  const kept = await page.waitForFunction(() => pelotrixOffline.cached, null, { timeout: 30000 }).then(() => true, () => false);
  check('the service worker keeps the build', kept, JSON.stringify(await page.evaluate(() => pelotrixOffline)));
  figures.cache = await cacheFigures(page);
  check('the cache holds every file of the build', figures.cache.files === builtFiles(siteDir).length,
        `${figures.cache.files} files, ${figures.cache.bytes} bytes`);

  site.offline = true;
  await context.setOffline(true);
  const servedOnline = site.served.length;
  const reloadStart = Date.now();
  await page.reload();
  await started(page);
  check('the laboratory opens after a reload without the network', await waitFor(page, 'active TapArea', (a) => a.active, 60));
  const cachedStart = await probe(page, 'frames');
  figures.cachedStart = { firstFrameMs: cachedStart.firstFrameMs, firstInteractiveMs: cachedStart.firstInteractiveMs,
                          firstInteractiveWallMs: Date.now() - reloadStart };
  await page.waitForTimeout(1500);
  check('the coins survive the reload', (await coins(page)) === saved, `${await coins(page)}, saved ${saved}`);
  check('the bought strand survives the reload', (await strands(page)) === chainAfter, `${await strands(page)} strands`);
  const keysAgain = await stored(page);
  check('the store survives a reload', keys.every((k) => keysAgain.includes(k)), `${keysAgain.length} keys`);
  const offlineBefore = await coins(page);
  await tapNamed(page, 'TapArea');
  await page.waitForTimeout(1500);
  const offlineSaved = await coins(page);
  check('a tap earns coins without the network', offlineSaved > offlineBefore, `${offlineBefore} -> ${offlineSaved}`);
  await page.reload();
  await started(page);
  await waitFor(page, 'active TapArea', (a) => a.active, 60);
  await page.waitForTimeout(1000);
  check('the coins earned offline survive a reload offline', (await coins(page)) === offlineSaved, `${await coins(page)}, saved ${offlineSaved}`);
  check('nothing was fetched from the network while offline', site.served.length === servedOnline,
        site.served.slice(servedOnline).join(', '));
  check('no script errors after the reloads', game.errors.length === 0, game.errors.join(' | '));
  await page.screenshot({ path: path.join(outDir, 'laboratory-offline.png') });
  site.offline = false;
  await context.setOffline(false);
  await context.close();
}

// --- A mahjong round from a save with five chosen cards, written before the page loads. ---
const mahjongPart = async () => {
  const context = await browser.newContext(phone);
  await context.addInitScript((save) => {
    if (localStorage.getItem('pelotrix/amountOfChosedCards') !== null) return;
    for (const [key, value] of Object.entries(save)) localStorage.setItem('pelotrix/' + key, 's:' + value);
  }, mahjongSave);
  const game = await openGame(context);
  const { page } = game;
  // The first download of the WebAssembly breaks off halfway: the page tries it again.
  site.cut = 'pelotrix.wasm';
  site.cutTimes = 1;
  await page.goto(url);
  await started(page);
  check('a first download cut short is tried again', site.cutTimes === 0 && game.errors.length === 0,
        `${site.cutTimes} cuts left, ${game.errors.join(' | ')}`);
  site.cut = null;
  await waitFor(page, 'active TapArea', (a) => a.active, 60);
  check('five chosen cards open the mahjong', (await probe(page, 'interactable MahjongButton')).interactable === true);
  await tapNamed(page, 'MahjongButton');
  check('the mahjong board opens', await waitFor(page, 'tiles', (a) => a.tiles.some((t) => t.open), 30));
  await page.waitForTimeout(1000);

  // Open tiles of kinds already on the slot row first, so triples form and the mobs fight.
  const taken = {};
  const refused = new Set();
  const inFight = () => game.log.some((l) => l.includes('New state: Fight'));
  const deadline = Date.now() + 120000;
  while (!inFight() && Date.now() < deadline) {
    const open = (await probe(page, 'tiles')).tiles.filter((t) => t.open && !refused.has(`${t.name}#${t.index}`));
    if (open.length === 0) {
      await page.waitForTimeout(500);
      refused.clear();
      continue;
    }
    open.sort((a, b) => (taken[b.kind] || 0) - (taken[a.kind] || 0));
    const pick = open[0];
    if (verbose) console.log(`  tap ${pick.name}#${pick.index} (${open.length} open)`);
    await tapNamed(page, `${pick.name}#${pick.index}`);
    await page.waitForTimeout(250);
    const still = (await probe(page, 'tiles')).tiles.find((t) => t.name === pick.name && t.index === pick.index);
    if (still && still.open) {
      refused.add(`${pick.name}#${pick.index}`);
      continue;
    }
    refused.clear();
    taken[pick.kind] = (taken[pick.kind] || 0) + 1;
    await page.waitForTimeout(450);
  }
  if (!check('the mahjong round reaches the fight', inFight())) {
    console.log(JSON.stringify((await probe(page, 'tiles')).tiles));
    console.log(game.log.slice(-15).join('\n'));
  }
  if (inFight()) {
    figures.mahjongFight = await measureFrames(page, 3);
    await page.screenshot({ path: path.join(outDir, 'mahjong-fight.png') });
  }
  let result = null;
  for (let i = 0; i < 900 && !result; ++i) {
    for (const screen of ['WinScreen', 'LoseScreen'])
      if ((await probe(page, `active ${screen}`)).active) result = screen;
    if (!result) await page.waitForTimeout(100);
  }
  check('the fight ends on a result screen', result !== null, result || 'none after 90 s');
  await page.waitForTimeout(1000);
  await page.screenshot({ path: path.join(outDir, 'mahjong-result.png') });
  check('no script errors in the mahjong', game.errors.length === 0, game.errors.join(' | '));
  await context.close();
};
// The mahjong's fight and the update's downloads mostly wait: they share the time.
runs('mahjong+update');
await Promise.all([selected('mahjong') && mahjongPart(), selected('update') && nextSiteDir && updatePart()]);

// --- By hand only (WEB_CHECK_ONLY=startup): the first visit and a start from the cache over a
// phone's network (WEB_CHECK_NETWORK="KBIT_PER_S,RTT_MS", 9000,150 unless given). ---
if (process.env.WEB_CHECK_ONLY === 'startup') {
  const [kbits, rtt] = (process.env.WEB_CHECK_NETWORK || '9000,150').split(',').map(Number);
  const context = await browser.newContext(phone);
  const { page } = await openGame(context);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
                 { offline: false, latency: rtt, downloadThroughput: kbits * 125, uploadThroughput: kbits * 125 });
  const startup = async (label) => {
    const at = Date.now();
    if (label === 'firstVisit') await page.goto(url);
    else await page.reload();
    await started(page);
    await waitFor(page, 'active TapArea', (a) => a.active, 120);
    const frames = await probe(page, 'frames');
    return { firstFrameMs: frames.firstFrameMs, firstInteractiveMs: frames.firstInteractiveMs, wallMs: Date.now() - at };
  };
  figures.network = { kbitPerSecond: kbits, rttMs: rtt, firstVisit: await startup('firstVisit') };
  await page.waitForFunction(() => pelotrixOffline.cached, null, { timeout: 120000 });
  figures.network.cachedStart = await startup('cachedStart');
  console.log(`first visit ${figures.network.firstVisit.firstInteractiveMs} ms, cached start ${figures.network.cachedStart.firstInteractiveMs} ms to the first interactive frame`);
  await context.close();
}

runs('end');
await browser.close();
site.server.close();

figures.download = {};
for (const name of ['pelotrix.wasm', 'pelotrix.js', 'pelotrix.data', 'pelotrix.html']) {
  const bytes = fs.readFileSync(path.join(siteDir, name));
  figures.download[name] = { bytes: bytes.length, gzipBytes: zlib.gzipSync(bytes, { level: 9 }).length };
}
fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
console.log('figures: ' + JSON.stringify(figures));
const failed = results.filter((ok) => !ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
