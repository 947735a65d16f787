// A key as the tests name it, Playwright's way ('Control+D', 'Shift+Tab',
// 'Enter'): its modifiers and the key itself.
export function keyParts(combination) {
  const parts = combination.split('+');
  const key = parts.pop();
  return { modifiers: parts, key: key.length === 1 ? key.toLowerCase() : key };
}
