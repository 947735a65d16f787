// Unpacks a raw deflate stream, at once: the browser's own DecompressionStream
// answers only after several trips through the event loop, which cost a
// lesson's first run more than the unpacking itself.
'use strict';

(function (global) {
  // The lengths and distances of the codes 257-285 and 0-29: their bases and extra bits.
  const lengthBase = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258];
  const lengthExtra = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
  const distanceBase = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577];
  const distanceExtra = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13];
  const codeLengthOrder = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];

  // A canonical Huffman code from its lengths, as a table indexed by the next
  // bits of the stream (the first bit lowest): each entry is symbol << 4 |
  // the code's length, 0 where no code begins so.
  function code(lengths) {
    let longest = 0;
    const counts = new Uint16Array(16);
    for (const length of lengths) {
      counts[length]++;
      if (length > longest) longest = length;
    }
    counts[0] = 0;
    const next = new Uint16Array(16);
    for (let length = 1, value = 0; length < 16; length++) {
      value = (value + counts[length - 1]) << 1;
      next[length] = value;
    }
    const bits = Math.max(longest, 1);
    const table = new Uint32Array(1 << bits);
    lengths.forEach((length, symbol) => {
      if (!length) return;
      let value = next[length]++;
      let reversed = 0;
      for (let i = 0; i < length; i++, value >>= 1) reversed = (reversed << 1) | (value & 1);
      for (let i = reversed; i < table.length; i += 1 << length) table[i] = (symbol << 4) | length;
    });
    return { bits, table };
  }

  const fixedLengths = new Uint8Array(288).fill(8, 0, 144).fill(9, 144, 256).fill(7, 256, 280).fill(8, 280, 288);
  const fixedLiterals = code(fixedLengths);
  const fixedDistances = code(new Uint8Array(30).fill(5));

  // inflate(BYTES, SIZE): the SIZE bytes that BYTES, a raw deflate stream, holds.
  function inflate(input, size) {
    const out = new Uint8Array(size);
    let at = 0; // bytes written
    let position = 0; // the next input byte
    let bits = 0;
    let bitCount = 0;
    const fail = (why) => {
      throw new Error(`the packed program is damaged: ${why}`);
    };
    // Bits past the input's end read as zeros, and are counted: a stream
    // that takes any of them ends too early.
    let padding = 0;
    const fill = (count) => {
      while (bitCount < count) {
        if (position < input.length) bits |= input[position++] << bitCount;
        else padding += 8;
        bitCount += 8;
      }
    };
    const spend = (count) => {
      bits >>>= count;
      bitCount -= count;
      if (padding > bitCount) fail('it ends too early');
    };
    const take = (count) => {
      fill(count);
      const value = bits & ((1 << count) - 1);
      spend(count);
      return value;
    };
    const decode = ({ bits: width, table }) => {
      fill(width);
      const entry = table[bits & ((1 << width) - 1)];
      if (!entry) fail('a code that is not there');
      spend(entry & 15);
      return entry >>> 4;
    };
    let last = 0;
    while (!last) {
      last = take(1);
      const type = take(2);
      if (type === 0) {
        // A stored block starts at the next whole byte: the bits read ahead are given back.
        position -= (bitCount >> 3) - (padding >> 3);
        bits = 0;
        bitCount = 0;
        padding = 0;
        if (position + 4 > input.length) fail('it ends too early');
        const length = input[position] | (input[position + 1] << 8);
        position += 4;
        if (position + length > input.length) fail('it ends too early');
        if (at + length > size) fail('more bytes than it should hold');
        out.set(input.subarray(position, position + length), at);
        position += length;
        at += length;
        continue;
      }
      let literals = fixedLiterals;
      let distances = fixedDistances;
      if (type === 2) {
        const literalCount = take(5) + 257;
        const distanceCount = take(5) + 1;
        const lengthCount = take(4) + 4;
        const lengthLengths = new Uint8Array(19);
        for (let i = 0; i < lengthCount; i++) lengthLengths[codeLengthOrder[i]] = take(3);
        const lengthCode = code(lengthLengths);
        const lengths = new Uint8Array(literalCount + distanceCount);
        for (let i = 0; i < lengths.length; ) {
          const symbol = decode(lengthCode);
          if (symbol < 16) lengths[i++] = symbol;
          else {
            const [repeat, value] =
              symbol === 16 ? [3 + take(2), i > 0 ? lengths[i - 1] : fail('a repeat with nothing before it')]
              : symbol === 17 ? [3 + take(3), 0]
              : [11 + take(7), 0];
            if (i + repeat > lengths.length) fail('too many code lengths');
            lengths.fill(value, i, i + repeat);
            i += repeat;
          }
        }
        literals = code(lengths.subarray(0, literalCount));
        distances = code(lengths.subarray(literalCount));
      } else if (type !== 1) {
        fail('a block of an unknown type');
      }
      for (;;) {
        const symbol = decode(literals);
        if (symbol === 256) break;
        if (symbol < 256) {
          if (at >= size) fail('more bytes than it should hold');
          out[at++] = symbol;
          continue;
        }
        const lengthIndex = symbol - 257;
        if (lengthIndex >= 29) fail('a length that is not there');
        const length = lengthBase[lengthIndex] + take(lengthExtra[lengthIndex]);
        const distanceIndex = decode(distances);
        if (distanceIndex >= 30) fail('a distance that is not there');
        const distance = distanceBase[distanceIndex] + take(distanceExtra[distanceIndex]);
        if (distance > at || at + length > size) fail('a copy out of bounds');
        for (let i = 0; i < length; i++, at++) out[at] = out[at - distance];
      }
    }
    if (at !== size) fail(`it holds ${at} bytes, not ${size}`);
    return out;
  }

  global.LessonInflate = inflate;
})(typeof window !== 'undefined' ? window : globalThis);
