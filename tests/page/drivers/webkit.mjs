// Debian's WebKitGTK, through its WebDriver (webkit2gtk-driver's
// WebKitWebDriver, which starts MiniBrowser), driven by selenium-webdriver,
// with the pages answering as Playwright's do (see ../engines.mjs).
// MiniBrowser needs an X display: without DISPLAY an Xvfb of our own is
// started for the browser's time. WEBKIT_DRIVER and WEBKIT_BROWSER name other
// binaries.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { Builder, By, Key } from 'selenium-webdriver';
import portprober from 'selenium-webdriver/net/portprober.js';
import remote from 'selenium-webdriver/remote/index.js';

import { keyParts } from './keys.mjs';

const defaultViewport = { width: 1280, height: 720 };
const waitLimit = 10_000;

function need(file, what) {
  if (!fs.existsSync(file)) throw new Error(`no ${what} at ${file}: install Debian's webkit2gtk-driver`);
  return file;
}

// An Xvfb of our own on a display it chooses (told on a pipe): { display, stop }.
async function startXvfb() {
  need('/usr/bin/Xvfb', 'Xvfb');
  const xvfb = spawn('/usr/bin/Xvfb', ['-displayfd', '3', '-nolisten', 'tcp', '-screen', '0', '1600x1200x24'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  const display = await new Promise((resolve, reject) => {
    let told = '';
    xvfb.stdio[3].on('data', (chunk) => {
      told += chunk;
      if (told.includes('\n')) resolve(`:${told.trim()}`);
    });
    xvfb.on('error', reject);
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended at its start (${code}): install Debian's xvfb`)));
  });
  return {
    display,
    stop: () =>
      new Promise((resolve) => {
        xvfb.once('exit', resolve);
        xvfb.kill();
      }),
  };
}

export async function launch() {
  const driverPath = need(process.env.WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver', 'WebKitWebDriver');
  const binary = need(
    process.env.WEBKIT_BROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
    "WebKitGTK's MiniBrowser",
  );
  const xvfb = process.env.DISPLAY ? null : await startXvfb();
  const env = xvfb ? { ...process.env, DISPLAY: xvfb.display } : process.env;
  // The driver listens on the loopback address only.
  const port = await portprober.findFreePort('127.0.0.1');
  const service = new remote.DriverService(driverPath, {
    port,
    hostname: '127.0.0.1',
    loopback: true,
    args: [`--port=${port}`, '--host=127.0.0.1'],
    env,
  });
  const address = await service.start(waitLimit);
  const driver = await new Builder()
    .usingServer(address)
    .withCapabilities({ browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary, args: ['--automation'] } })
    .build();
  // The session's first window stays open, blank, for the session to live on
  // between pages; each page has a window of its own.
  const home = await driver.getWindowHandle();
  const state = { current: home };
  return {
    async newPage({ viewport = defaultViewport } = {}) {
      await driver.switchTo().newWindow('window');
      state.current = await driver.getWindowHandle();
      const page = new WebKitPage(driver, state, state.current);
      await page.setViewportSize(viewport);
      return page;
    },
    async close() {
      await driver.quit();
      await service.kill();
      if (xvfb) await xvfb.stop();
    },
  };
}

// Run in the page before each script's own value is handed back: the errors
// it has not caught since the last call, collected by listeners that goto
// sets up once the page has loaded (an error during the load itself is not
// seen; the tests then fail on what the page fails to do).
const collector = `
  if (!window.__pageErrors) {
    window.__pageErrors = [];
    addEventListener('error', (event) => window.__pageErrors.push(event.message));
    addEventListener('unhandledrejection', (event) =>
      window.__pageErrors.push(String((event.reason && event.reason.message) || event.reason)));
  }`;

const keys = { Enter: Key.ENTER, Tab: Key.TAB, Control: Key.CONTROL, Shift: Key.SHIFT, ArrowDown: Key.ARROW_DOWN,
  ArrowUp: Key.ARROW_UP, ArrowRight: Key.ARROW_RIGHT, ArrowLeft: Key.ARROW_LEFT, End: Key.END, Home: Key.HOME,
  PageDown: Key.PAGE_DOWN, Space: Key.SPACE };
const key = (name) => {
  if (name.length === 1) return name;
  if (!keys[name]) throw new Error(`the WebKit driver knows no key ${name}`);
  return keys[name];
};

class WebKitPage {
  constructor(driver, state, handle) {
    this.driver = driver;
    this.state = state;
    this.handle = handle;
    this.listeners = [];
    this.keyboard = {
      type: async (text) => {
        await this.select();
        await driver.actions().sendKeys(text).perform();
      },
      press: async (combination) => {
        await this.select();
        const { modifiers, key: name } = keyParts(combination);
        let actions = driver.actions();
        for (const modifier of modifiers) actions = actions.keyDown(key(modifier));
        actions = actions.sendKeys(key(name));
        for (const modifier of modifiers.reverse()) actions = actions.keyUp(key(modifier));
        await actions.perform();
      },
    };
  }

  // The session's commands go to this page's window, and into its frame
  // when it has one.
  async select() {
    if (this.state.current !== this.handle) {
      await this.driver.switchTo().window(this.handle);
      this.state.current = this.handle;
      if (this.frame) await this.driver.switchTo().frame(0);
    }
  }

  on(event, listener) {
    if (event !== 'pageerror') throw new Error(`the face has no event ${event}`);
    this.listeners.push(listener);
  }

  // A page narrower than MiniBrowser's narrowest window (447 px) is opened
  // in a frame of the width asked for, the frame's own viewport, and the
  // session's commands then go into that frame.
  async goto(url) {
    await this.select();
    if (this.frame) {
      this.frameDir ||= fs.mkdtempSync(path.join(os.tmpdir(), 'webkit-frame-'));
      const wrapper = path.join(this.frameDir, 'frame.html');
      const { width, height } = this.frame;
      fs.writeFileSync(
        wrapper,
        `<!doctype html><style>body{margin:0}iframe{border:0;display:block}</style>` +
          `<iframe width="${width}" height="${height}" src="${url.replace(/&/g, '&amp;').replace(/"/g, '&quot;')}"></iframe>`,
      );
      await this.driver.get(pathToFileURL(wrapper).href);
      await this.driver.switchTo().frame(0);
      await this.driver.wait(async () => (await this.driver.executeScript('return document.readyState')) === 'complete', waitLimit);
      // The keys a test presses go to the frame, as a person's would who
      // has clicked into the page.
      await this.driver.switchTo().defaultContent();
      const frame = await this.driver.findElement(By.css('iframe'));
      await this.driver.actions().move({ origin: frame, x: 1 - Math.floor(width / 2), y: 1 - Math.floor(height / 2) }).click().perform();
      await this.driver.switchTo().frame(0);
    } else {
      await this.driver.get(url);
    }
    await this.evaluate(() => null);
  }

  // fn(arg) run in the page; a promise it returns is waited for.
  async evaluate(fn, arg) {
    await this.select();
    const [value, errors] = await this.driver.executeScript(
      `${collector}
      return Promise.resolve((${fn})(arguments[0])).then((value) => [value, window.__pageErrors.splice(0)]);`,
      arg,
    );
    for (const message of errors) for (const listener of this.listeners) listener(new Error(message));
    return value;
  }

  async waitForFunction(fn, arg) {
    const until = Date.now() + waitLimit;
    for (;;) {
      if (await this.evaluate(fn, arg)) return;
      if (Date.now() > until) throw new Error(`waited ${waitLimit} ms in vain for ${fn}`);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }

  async element(selector) {
    await this.select();
    return this.driver.findElement(By.css(selector));
  }

  async click(selector) {
    await (await this.element(selector)).click();
  }

  async check(selector) {
    const input = await this.element(selector);
    if (!(await input.isSelected())) await input.click();
  }

  focus(selector) {
    return this.evaluate((chosen) => document.querySelector(chosen).focus(), selector);
  }

  // The field's text set whole, with the input event a person's typing gives.
  fill(selector, text) {
    return this.evaluate(
      ([chosen, value]) => {
        const field = document.querySelector(chosen);
        field.value = value;
        field.dispatchEvent(new Event('input', { bubbles: true }));
      },
      [selector, text],
    );
  }

  // Chosen as a person chooses: the option clicked.
  async selectOption(selector, value) {
    await this.click(`${selector} option[value="${value}"]`);
  }

  textContent(selector) {
    return this.evaluate((chosen) => document.querySelector(chosen).textContent, selector);
  }

  isVisible(selector) {
    return this.evaluate((chosen) => document.querySelector(chosen).checkVisibility(), selector);
  }

  isDisabled(selector) {
    return this.evaluate((chosen) => document.querySelector(chosen).disabled, selector);
  }

  // The window sized so that its inner part is the size asked for; where
  // the window cannot be made that narrow, the pages go into a frame of
  // that size (goto).
  async setViewportSize({ width, height }) {
    await this.select();
    const window = this.driver.manage().window();
    await window.setRect({ width, height });
    let inner = await this.innerSize();
    if (inner[0] !== width || inner[1] !== height) {
      await window.setRect({ width: 2 * width - inner[0], height: 2 * height - inner[1] });
      inner = await this.innerSize();
    }
    this.frame = inner[0] > width ? { width, height } : null;
  }

  // The window's inner size once it has settled: a loaded machine's window
  // manager may take a while to resize it, and a size read before then is
  // the old one.
  async innerSize() {
    let last = null;
    for (let tries = 0; tries < 40; tries++) {
      const now = await this.evaluate(() => [innerWidth, innerHeight]);
      if (last && now[0] === last[0] && now[1] === last[1]) return now;
      last = now;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return last;
  }

  // What the window shows (WebDriver takes no picture of a whole page).
  async screenshot({ path }) {
    await this.select();
    fs.writeFileSync(path, Buffer.from(await this.driver.takeScreenshot(), 'base64'));
  }

  async close() {
    await this.select();
    await this.driver.close();
    if (this.frameDir) fs.rmSync(this.frameDir, { recursive: true, force: true });
    const [home] = await this.driver.getAllWindowHandles();
    await this.driver.switchTo().window(home);
    this.state.current = home;
  }
}
