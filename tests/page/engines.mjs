// The three browser engines the page is tested in, behind one face, so that
// a test is written once. The face is the part of Playwright's Page that the
// tests use; chromium's pages are Playwright's own, the other engines' are
// made to answer alike (drivers/firefox.mjs, drivers/webkit.mjs):
//   goto(url)                          opens the page and waits for its load
//   on('pageerror', listener)          each error the page does not catch
//   click, check, focus (selector)     as a person would, on the first match
//   fill(selector, text), selectOption(selector, value)
//   textContent, isVisible, isDisabled (selector)
//   keyboard.type(text), keyboard.press('Enter' | 'Control+D' | 'Tab' ...)
//   evaluate(fn, arg), waitForFunction(fn, arg)  fn runs inside the page
//   setViewportSize({ width, height }), screenshot({ path }), close()
// ENGINES (a comma list: chromium,firefox,webkit) chooses some of them.
import { after, before } from 'node:test';

import { launch as chromium } from './browser.mjs';

const drivers = {
  chromium: async () => chromium(),
  firefox: async () => (await import('./drivers/firefox.mjs')).launch(),
  webkit: async () => (await import('./drivers/webkit.mjs')).launch(),
};

const chosen = (process.env.ENGINES || Object.keys(drivers).join(','))
  .split(',')
  .map((name) => name.trim())
  .filter(Boolean);
for (const name of chosen) {
  if (!drivers[name]) throw new Error(`ENGINES names ${name}; the engines are ${Object.keys(drivers).join(', ')}`);
}
export const engines = chosen;

// useEngine(NAME): in a test file, that engine's browser started before its
// tests (in the describe that calls it) and closed after them. Returns
// { browser }, filled in once the tests start.
export function useEngine(name) {
  const shared = { name };
  before(async () => {
    shared.browser = await drivers[name]();
  });
  after(async () => {
    if (shared.browser) await shared.browser.close();
  });
  return shared;
}
