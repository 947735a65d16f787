// Debian's Firefox ESR over WebDriver BiDi, driven by puppeteer-core, with
// the pages answering as Playwright's do (see ../engines.mjs). FIREFOX names
// another binary.
import fs from 'node:fs';

import puppeteer from 'puppeteer-core';

import { keyParts } from './keys.mjs';

const defaultViewport = { width: 1280, height: 720 };

export async function launch() {
  const executablePath = process.env.FIREFOX || '/usr/bin/firefox-esr';
  if (!fs.existsSync(executablePath)) {
    throw new Error(`no Firefox at ${executablePath}: install Debian's firefox-esr, or set FIREFOX`);
  }
  const browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath,
    headless: true,
    defaultViewport,
  });
  return {
    async newPage({ viewport = defaultViewport } = {}) {
      const page = await browser.newPage();
      await page.setViewport(viewport);
      return new FirefoxPage(page);
    },
    close: () => browser.close(),
  };
}

class FirefoxPage {
  constructor(page) {
    this.page = page;
    this.keyboard = {
      type: (text) => page.keyboard.type(text),
      press: async (combination) => {
        const { modifiers, key } = keyParts(combination);
        for (const modifier of modifiers) await page.keyboard.down(modifier);
        await page.keyboard.press(key);
        for (const modifier of modifiers.reverse()) await page.keyboard.up(modifier);
      },
    };
  }

  on(event, listener) {
    if (event !== 'pageerror') throw new Error(`the face has no event ${event}`);
    this.page.on('pageerror', (error) => listener(error instanceof Error ? error : new Error(String(error))));
  }

  async goto(url) {
    await this.page.goto(url, { waitUntil: 'load' });
  }

  click(selector) {
    return this.page.click(selector);
  }

  async check(selector) {
    if (!(await this.page.$eval(selector, (input) => input.checked))) await this.page.click(selector);
  }

  focus(selector) {
    return this.page.focus(selector);
  }

  // The field's text set whole, with the input event a person's typing gives.
  fill(selector, text) {
    return this.page.$eval(
      selector,
      (field, value) => {
        field.value = value;
        field.dispatchEvent(new Event('input', { bubbles: true }));
      },
      text,
    );
  }

  selectOption(selector, value) {
    return this.page.select(selector, value);
  }

  textContent(selector) {
    return this.page.$eval(selector, (element) => element.textContent);
  }

  isVisible(selector) {
    return this.page.$eval(selector, (element) => element.checkVisibility());
  }

  isDisabled(selector) {
    return this.page.$eval(selector, (element) => element.disabled);
  }

  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }

  waitForFunction(fn, arg) {
    return this.page.waitForFunction(fn, { polling: 'raf', timeout: 10_000 }, arg);
  }

  setViewportSize(size) {
    return this.page.setViewport(size);
  }

  screenshot({ path, fullPage = false }) {
    return this.page.screenshot({ path, fullPage });
  }

  close() {
    return this.page.close();
  }
}
