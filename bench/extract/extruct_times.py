#!/usr/bin/python3
"""Times extruct (Debian's python3-extruct, on lxml and libxml2) over saved
pages the way marbleweft-bench-extract times our extraction: each page read
whole N times, the median of this thread's processor time per page. The
reading is JSON-LD, microdata and Open Graph, uniform, mapped to the fields
our extraction gives (name, price, currency, brand, sku, pictures).

    extruct_times.py REPEAT BASE_URL_JSON PAGE...

Prints one JSON object a line: {"file": NAME, "ms": MEDIAN, "fields": [...]}.
"""
import json
import os
import statistics
import sys
import time

import extruct


def first(value):
    if isinstance(value, list):
        return first(value[0]) if value else None
    return value


def product_fields(data):
    """The product's fields from whichever syntax has a Product."""
    found = {}
    for syntax in ('json-ld', 'microdata', 'opengraph'):
        for item in data.get(syntax, []):
            kinds = item.get('@type', [])
            kinds = kinds if isinstance(kinds, list) else [kinds]
            if syntax != 'opengraph' and 'Product' not in kinds:
                continue
            offers = first(item.get('offers')) or {}
            brand = first(item.get('brand'))
            values = {
                'name': first(item.get('name') or item.get('og:title')),
                'price': first(offers.get('price')) if isinstance(offers, dict) else None,
                'currency': first(offers.get('priceCurrency')) if isinstance(offers, dict) else None,
                'brand': brand.get('name') if isinstance(brand, dict) else brand,
                'sku': first(item.get('sku')),
                'pictures': item.get('image') or item.get('og:image'),
            }
            for key, value in values.items():
                if value and key not in found:
                    found[key] = value
    return found


def main():
    repeat = int(sys.argv[1])
    addresses = json.loads(sys.argv[2])
    for path in sys.argv[3:]:
        name = os.path.basename(path)
        with open(path, 'rb') as f:
            raw = f.read()
        url = addresses.get(name, 'file://' + os.path.abspath(path))
        times = []
        fields = {}
        for _ in range(repeat):
            start = time.thread_time()
            data = extruct.extract(raw, base_url=url, syntaxes=['json-ld', 'microdata', 'opengraph'],
                                   uniform=True, errors='ignore')
            fields = product_fields(data)
            times.append((time.thread_time() - start) * 1000)
        print(json.dumps({'file': name, 'ms': statistics.median(times), 'fields': sorted(fields)}),
              flush=True)


if __name__ == '__main__':
    main()
