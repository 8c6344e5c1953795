#!/usr/bin/env python3
"""Scores marbleweft-extract against a corpus folder with expected.json.

usage: score_corpus.py PATH/TO/marbleweft-extract PATH/TO/corpus [-v]
Counts, per field, the pages whose extracted value matches what a shopper
sees (name, price as a number, currency code, brand, sku)."""
import json, math, os, re, subprocess, sys


def norm(text):
    return re.sub(r"\s+", " ", text).strip() if isinstance(text, str) else text


def matches(field, got, want):
    if field == "price":
        return got is not None and want is not None and math.isclose(got, float(want), abs_tol=0.005)
    return got is not None and norm(got) == norm(want)


def main():
    tool, corpus = sys.argv[1], sys.argv[2]
    verbose = "-v" in sys.argv
    expected = json.load(open(os.path.join(corpus, "expected.json")))
    fields = ["name", "price", "currency", "brand", "sku"]
    right = {f: 0 for f in fields}
    counted = {f: 0 for f in fields}
    for page in expected["pages"]:
        base = ["--base-url", page["page_url"]] if page.get("page_url") else []
        out = subprocess.run([tool] + base + [os.path.join(corpus, page["file"])], capture_output=True, text=True)
        line = json.loads(out.stdout.strip() or "null") or {}
        got = {"name": line.get("name"), "price": line.get("numericPrice"), "currency": line.get("currency"),
               "brand": line.get("brand"), "sku": line.get("sku")}
        for f in fields:
            want = page["expected"].get(f)
            alternatives = page.get("alternatives", {}).get(f, [])
            if want is None and f in ("brand", "sku"):
                continue  # not recorded
            counted[f] += 1
            if want is None:
                ok = got[f] is None
            else:
                ok = any(matches(f, got[f], w) for w in [want] + alternatives)
            right[f] += ok
            if verbose and not ok:
                print(f"{page['file'][6:]:40} {f:8} got {str(got[f])[:70]!r} want {str(want)[:60]!r}")
    print("  ".join(f"{f} {right[f]}/{counted[f]}" for f in fields))


if __name__ == "__main__":
    main()
