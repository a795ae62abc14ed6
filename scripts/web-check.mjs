// Loads the browser build in headless Chromium as a portrait phone and checks that it runs:
// node scripts/web-check.mjs URL SCREENSHOT.png
// Needs playwright-core (scripts/web-check.sh installs it) and Debian's chromium.
import { createRequire } from 'node:module';
import path from 'node:path';

const require = createRequire(path.join(process.cwd(), 'noop.js'));
const { chromium } = require('playwright-core');

const [url, screenshot] = process.argv.slice(2);
const results = [];
const check = (name, ok, detail = '') => {
  results.push(ok);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
};

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
});
const context = await browser.newContext({
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
});
const page = await context.newPage();
const log = [];
const errors = [];
page.on('console', (m) => log.push(m.text()));
page.on('pageerror', (e) => errors.push(String(e)));

const started = async () => {
  await page.waitForFunction(() => document.getElementById('status').style.display === 'none', null, { timeout: 60000 });
  await page.waitForTimeout(4000);
};

await page.goto(url);
await started();
const layout = await page.evaluate(() => {
  const c = document.getElementById('canvas');
  const r = c.getBoundingClientRect();
  return { w: c.width, h: c.height, cssW: r.width, cssH: r.height, ratio: devicePixelRatio,
           links: document.querySelectorAll('a[href]').length };
});
check('no script errors', errors.length === 0, errors.join(' | '));
check('canvas is portrait and fills the width', layout.cssH > layout.cssW && Math.abs(layout.cssW - 390) < 1,
      JSON.stringify(layout));
check('drawing buffer at the device pixel ratio',
      layout.w === Math.round(layout.cssW * layout.ratio) && layout.h === Math.round(layout.cssH * layout.ratio));
check('page carries no outside links', layout.links === 0);
check('the game logged its start', log.length > 0, log.slice(0, 3).join(' | '));

// A tap arrives as one press: a touch that went through both the touch path and the
// mouse path would press twice.
const downs = await page.evaluate(() => {
  window.__mouse = 0;
  window.addEventListener('mousedown', () => window.__mouse++, true);
  return 0;
});
const box = await page.locator('#canvas').boundingBox();
await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height * 0.9);
await page.waitForTimeout(500);
const mouseAfterTap = await page.evaluate(() => window.__mouse);
check('a tap makes no emulated mouse press', mouseAfterTap === downs, `mouse presses ${mouseAfterTap}`);
const sound = await page.evaluate(() => {
  if (typeof AL === 'undefined' || !AL.contexts) return 'no context';
  const states = Object.values(AL.contexts).filter(Boolean).map((c) => c.audioCtx.state);
  return states.join(',') || 'no context';
});
check('sound runs after the first touch', sound.split(',').every((s) => s === 'running'), sound);

const stored = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('pelotrix/')).sort());
check('the store writes into the page storage', stored.length > 0, `${stored.length} keys`);
if (screenshot) await page.screenshot({ path: screenshot });

await page.reload();
await started();
const storedAgain = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('pelotrix/')).sort());
check('the store survives a reload', stored.every((k) => storedAgain.includes(k)), `${storedAgain.length} keys`);
check('no script errors after the reload', errors.length === 0, errors.join(' | '));

await browser.close();
const failed = results.filter((ok) => !ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
