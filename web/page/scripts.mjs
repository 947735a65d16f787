// A script of the site, loaded once by its address in the site: a page
// opened from disk may load a script but not fetch a file, so the lessons'
// guides, programs and edits to try travel as scripts. A load that failed
// is tried again when asked for next. The page's head asks for the lesson's
// guide before the page's script runs, beside it (window.lessonScripts,
// written by web/build.mjs: each address's promise of whether it loaded),
// and that load is taken up here.
const scripts = new Map(Object.entries(window.lessonScripts || {}));

// loadScript(SRC, SAID): a promise that the script at SRC has run; it fails
// with SAID, or with a sentence that names SRC.
export function loadScript(src, said = `${src} is missing or cannot be read`) {
  if (!scripts.has(src)) {
    scripts.set(
      src,
      new Promise((resolve) => {
        const script = document.createElement('script');
        script.src = src;
        script.onload = () => resolve(true);
        script.onerror = () => {
          script.remove();
          resolve(false);
        };
        document.head.append(script);
      }),
    );
  }
  const asked = scripts.get(src);
  return asked.then((loaded) => {
    if (loaded) return;
    if (scripts.get(src) === asked) scripts.delete(src);
    throw new Error(said);
  });
}
