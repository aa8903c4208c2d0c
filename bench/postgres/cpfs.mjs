// SPDX-License-Identifier: MIT
// Writes N valid CPFs, one a line, half of them in the mask, to standard
// output, for the COPY benchmark. The same N gives the same file.
//   node cpfs.mjs N > cpfs.txt

const count = Number(process.argv[2] ?? 1000000);
let seed = 20261225;
const random = (n) => {
    seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
    return (seed >>> 8) % n;
};
const checkDigit = (digits) => {
    let sum = 0;
    for (let i = 0; i < digits.length; ++i)
        sum += (digits.charCodeAt(i) - 48) * (digits.length + 1 - i);
    const r = 11 - (sum % 11);
    return r >= 10 ? '0' : String(r);
};

const lines = [];
const flush = () => {
    process.stdout.write(lines.join('\n') + '\n');
    lines.length = 0;
};
for (let i = 0; i < count; ++i) {
    let n;
    do {
        n = '';
        for (let k = 0; k < 9; ++k)
            n += String(random(10));
    } while (/^(.)\1*$/.test(n));
    n += checkDigit(n);
    n += checkDigit(n);
    lines.push(random(2) ? n : `${n.slice(0, 3)}.${n.slice(3, 6)}.${n.slice(6, 9)}-${n.slice(9)}`);
    if (lines.length === 100000)
        flush();
}
if (lines.length)
    flush();
