// Clicks through a generated website in Debian's chromium (headless, driven
// by playwright-core; no browser is downloaded):
//   node clickthrough.mjs URL MODE(html5|nextjs) EXPECT_FILE SCREENSHOT
// EXPECT_FILE holds the site title and the first word, one per line.
// Exits non-zero with the reason on the first check that fails.

import { chromium } from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [url, mode, expectFile, shot] = process.argv.slice(2);
const [title, word] = fs.readFileSync(expectFile, 'utf8').split('\n');
const plain = (s) => (s ?? '').replace(/\u00a0/g, ' ').trim();

function check(ok, what) {
  if (!ok) throw new Error('check failed: ' + what);
  console.log('ok: ' + what);
}

async function frameOf(page, name, id) {
  if (mode === 'html5') return page.frame({ name });
  const handle = await page.$('#' + id);
  return handle ? handle.contentFrame() : null;
}

// Waits until the frame's address matches.
async function waitForUrl(page, name, id, pattern, ms) {
  for (const end = Date.now() + ms; Date.now() < end; ) {
    const frame = await frameOf(page, name, id);
    if (frame && pattern.test(frame.url())) {
      await frame.waitForLoadState('load');
      return frame;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  return null;
}

const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvelo-chromium-'));
const context = await chromium.launchPersistentContext(userDataDir, {
  executablePath: '/usr/bin/chromium',
  headless: true,
  viewport: { width: 1280, height: 800 },
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
let failed = false;
try {
  const page = context.pages()[0] ?? (await context.newPage());
  const start = url + (mode === 'html5' ? 'index.html' : '');
  await page.goto(start, { waitUntil: 'networkidle' });
  if (mode === 'html5') check(plain(await page.title()) === title, `title is "${title}"`);
  check(plain(await page.textContent('header')) === title, `header is "${title}"`);

  // Word 1 of the list (option 0 is the hidden placeholder).
  const citation = /\/citations\/1\.html$/;
  let top = null;
  for (let attempt = 0; attempt < 5 && !top; ++attempt) {  // the React page may still be hydrating
    await page.selectOption('#wordlist', { index: 1 });
    top = await waitForUrl(page, 'top', 'divlist', citation, 3000);
    if (!top) await page.selectOption('#wordlist', []);
  }
  check(top !== null, 'the upper frame shows citations/1.html');
  check((await top.textContent('body')).includes(word), `citations/1.html shows "${word}"`);

  // Every citation's link answers, whatever its text page's name holds.
  const hrefs = await top.$$eval('a', (as) => as.map((a) => a.href));
  check(hrefs.length > 0, `citations/1.html has links (${hrefs.length})`);
  for (const href of hrefs) {
    const answer = await page.request.get(href);
    check(answer.status() === 200, `${href} answers ${answer.status()}`);
  }

  const link = top.locator('a').first();
  const href = await link.getAttribute('href');
  const m = /^\.\.\/texts\/([^#]+)\.html#(\d+)$/.exec(href ?? '');
  check(m !== null, `the first citation links to a text page line (${href})`);
  await link.click();
  const literal = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  const shown = new RegExp('/texts/' + literal(m[1]) + '\\.html#' + m[2] + '$');
  const bottom = await waitForUrl(page, 'bottom', 'txt', shown, 10000);
  check(bottom !== null, `the lower frame shows texts/${m[1]}.html#${m[2]}`);
  const anchors = await bottom.evaluate((n) => document.getElementsByName(n).length, m[2]);
  check(anchors === 1, `anchor ${m[2]} exists in texts/${m[1]}.html`);
  const lineText = await bottom.evaluate((n) => {
    // The text from the anchor to the next line break, in document order.
    const a = document.getElementsByName(n)[0];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_ALL);
    walker.currentNode = a;
    let text = '';
    for (let node = walker.nextNode(); node && node.nodeName !== 'BR'; node = walker.nextNode())
      if (node.nodeType === Node.TEXT_NODE) text += node.textContent;
    return text;
  }, m[2]);
  check(lineText.toLowerCase().includes(word.toLowerCase()), `line ${m[2]} holds "${word}": "${plain(lineText)}"`);
  await page.screenshot({ path: shot });
  console.log('screenshot: ' + shot);
} catch (e) {
  console.error(e.message);
  failed = true;
} finally {
  await context.close();
  fs.rmSync(userDataDir, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
