#!/usr/bin/env bash
# picture_text.sh PICTURES_DIR
#
# The guide's pictures render as they read. An SVG renderer drops the blanks
# at the start and end of a text run, so a word drawn after a bold one runs
# into it ("student stuin main"), and an edge label padded with a blank
# moves onto its arrow. Two checks of every PICTURES_DIR/*.svg:
#
# - no text run begins or ends with a blank (a non-breaking space is kept
#   by renderers, and is the way to write one there); a run of blanks
#   alone draws nothing, and is let be;
# - drawn by chromium with its real fonts, every edge label stands at least
#   3 units clear of its arrow, the line and the arrowhead. Skipped, saying
#   so, where there is no chromium; the first check still runs.
set -euo pipefail
pictures=$(cd "$1" && pwd)
faults=0
shopt -s nullglob
svgs=("$pictures"/*.svg)
((${#svgs[@]} > 0)) || { echo "no pictures in $pictures"; exit 1; }

for svg in "${svgs[@]}"; do
  while IFS= read -r run; do
    echo "${svg##*/}: a text run with a blank at an end, which renderers drop: \"$run\""
    faults=$((faults + 1))
  done < <(grep -o '<text[^>]*>[^<]*</text>' "$svg" | sed 's/<[^>]*>//g' | grep -v '^ *$' | grep -E '^ | $' || true)
done

browser=""
for name in chromium chromium-browser google-chrome; do
  command -v "$name" > /dev/null && { browser=$name; break; }
done
if [[ -z $browser ]]; then
  echo "no chromium: the labels' distance from their arrows is not measured"
  ((faults == 0))
  exit
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
{
  echo '<!DOCTYPE html><html><body>'
  for svg in "${svgs[@]}"; do
    echo "<div data-picture=\"${svg##*/}\">"
    sed '1,/^<svg/{/^<svg/!d}' "$svg"
    echo '</div>'
  done
  cat << 'EOF'
<pre id="report"></pre>
<script>
// The distance from a point to a box, 0 inside it.
function distance(point, box) {
  const dx = Math.max(box.x - point.x, 0, point.x - (box.x + box.width));
  const dy = Math.max(box.y - point.y, 0, point.y - (box.y + box.height));
  return Math.hypot(dx, dy);
}
const lines = [];
for (const picture of document.querySelectorAll('[data-picture]')) {
  for (const edge of picture.querySelectorAll('g.edge')) {
    const texts = [...edge.querySelectorAll('text')].filter(t => t.textContent.trim() !== '');
    if (texts.length === 0) continue;
    const points = [];
    for (const path of edge.querySelectorAll('path')) {
      const length = path.getTotalLength();
      for (let at = 0; at <= length; at += 0.5) points.push(path.getPointAtLength(at));
    }
    for (const polygon of edge.querySelectorAll('polygon'))
      for (const point of polygon.points) points.push(point);
    for (const text of texts) {
      const box = text.getBBox();
      const nearest = Math.min(...points.map(p => distance(p, box)));
      lines.push(`${picture.dataset.picture} ${nearest.toFixed(1)} ${text.textContent.trim()}`);
    }
  }
}
document.getElementById('report').textContent = 'labels\n' + lines.join('\n') + '\nend\n';
</script></body></html>
EOF
} > "$scratch/pictures.html"
"$browser" --headless --disable-gpu --no-sandbox --user-data-dir="$scratch/profile" \
  --dump-dom "file://$scratch/pictures.html" > "$scratch/dom" 2> "$scratch/browser.log" || true
report=$(sed -n '/id="report">labels$/,/^end$/p' "$scratch/dom" | sed '1d;$d')
if ! grep -q '^end$' "$scratch/dom"; then
  echo "chromium drew no report of the labels:"
  tail -5 "$scratch/browser.log"
  exit 1
fi
while read -r picture gap label; do
  if awk -v gap="$gap" 'BEGIN { exit !(gap < 3) }'; then
    echo "$picture: the label \"$label\" is $gap units from its arrow, less than 3"
    faults=$((faults + 1))
  fi
done <<< "$report"
echo "$(wc -l <<< "$report") edge labels measured"
((faults == 0))
