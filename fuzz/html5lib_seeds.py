#!/usr/bin/env python3
"""Writes the inputs of the html5lib suites (tokenizer and tree construction)
as seed files for fuzz_html_parser, one file an input.

    fuzz/html5lib_seeds.py SUITE_DIR OUT_DIR
"""
import glob
import json
import os
import sys


def tree_inputs(path):
    lines = open(path, encoding='utf-8').read().split('\n')
    i = 0
    while i < len(lines):
        if lines[i] != '#data':
            i += 1
            continue
        i += 1
        data = []
        while i < len(lines) and lines[i] != '#errors':
            data.append(lines[i])
            i += 1
        yield '\n'.join(data)


def tokenizer_inputs(path):
    suite = json.load(open(path, encoding='utf-8'))
    for test in suite.get('tests', []):
        yield test['input']


def main():
    suite, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    count = 0
    for path in sorted(glob.glob(os.path.join(suite, 'tree-construction', '*.dat'))):
        for text in tree_inputs(path):
            count += 1
            with open(os.path.join(out, 'tree-%05d.html' % count), 'wb') as f:
                f.write(text.encode('utf-8', 'replace'))
    for path in sorted(glob.glob(os.path.join(suite, 'tokenizer', '*.test'))):
        for text in tokenizer_inputs(path):
            count += 1
            with open(os.path.join(out, 'token-%05d.html' % count), 'wb') as f:
                f.write(text.encode('utf-8', 'surrogatepass'))
    print('%d seeds in %s' % (count, out))


if __name__ == '__main__':
    main()
