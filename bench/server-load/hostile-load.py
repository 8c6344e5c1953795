#!/usr/bin/env python3
"""Hostile load on marbleweft-server: starts the given server binary on a
fresh SQLite folder (or, with --postgres, on the cluster that
server/tests/with-postgres.sh provides) and prints figures for

  wide    anonymous bodies of 60 000 members: their answer time, and
          /healthz latency while one connection keeps sending them
  stall   /healthz and product latencies while the database is stalled
          (SQLite write-locked by another process; PostgreSQL paused with
          SIGSTOP)
  slow    1 200 connections sending a byte every 3 s: how long probes wait
          and how many finish
  memory  peak memory of the server for one 24 MB product (small numbers,
          brackets, texts, pictures), as a multiple of the body

Loopback only; every phase is bounded in time.
  hostile-load.py SERVER_BINARY [--postgres] [--phases wide,stall,slow,memory]
"""

import argparse
import base64
import http.client
import json
import os
import re
import signal
import socket
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HOST = "127.0.0.1"


class Server:
    def __init__(self, binary, postgres, extra=()):
        self.dir = tempfile.mkdtemp(prefix="mw-hostile.")
        if postgres:
            base = os.environ["MARBLEWEFT_TEST_POSTGRES"]
            name = "hostile%d" % (int(time.time() * 1000) % 10**9)
            port = base.rsplit(":", 1)[1]
            subprocess.run(["psql", "-q", "-h", HOST, "-p", port, "-U", "postgres", "postgres",
                            "-c", "CREATE DATABASE %s" % name], check=True)
            self.storage = ["--database", base + "/" + name, "--key-file", self.dir + "/server.key"]
        else:
            self.storage = ["--data-dir", self.dir + "/data"]
        self.log = open(self.dir + "/server.log", "w+")
        self.process = subprocess.Popen([binary, "serve", "--listen", HOST + ":0"] + self.storage
                                        + list(extra), stdout=self.log, stderr=subprocess.STDOUT)
        for _ in range(200):
            self.log.seek(0)
            found = re.search(r"http://127\.0\.0\.1:(\d+)", self.log.read())
            if found:
                self.port = int(found.group(1))
                break
            time.sleep(0.05)
        else:
            raise RuntimeError("the server did not start")
        status, body = request(self.port, "POST", "/api/auth/register",
                               {"email": "bench@example.com", "password": "bench password",
                                "consent": {"analytics": False}})
        self.token = body["accessToken"]

    def peak_kb(self):
        with open("/proc/%d/status" % self.process.pid) as status:
            return int(re.search(r"VmHWM:\s+(\d+)", status.read()).group(1))

    def rss_kb(self):
        with open("/proc/%d/status" % self.process.pid) as status:
            return int(re.search(r"VmRSS:\s+(\d+)", status.read()).group(1))

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()


def request(port, method, path, body=None, token=None, timeout=60, raw=None):
    connection = http.client.HTTPConnection(HOST, port, timeout=timeout)
    headers = {"Content-Type": "application/json"}
    if token:
        headers["Authorization"] = "Bearer " + token
    data = raw if raw is not None else (json.dumps(body).encode() if body is not None else None)
    connection.request(method, path, body=data, headers=headers)
    answer = connection.getresponse()
    payload = answer.read()
    connection.close()
    try:
        decoded = json.loads(payload) if payload else None
    except ValueError:
        decoded = None
    return answer.status, decoded


def timed(function):
    start = time.monotonic()
    try:
        outcome = function()
    except Exception as error:  # a time-out or a reset counts as a failure
        outcome = ("failed", str(error))
    return time.monotonic() - start, outcome


def percentile(values, share):
    if not values:
        return float("nan")
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def figures(label, seconds):
    ms = [s * 1000 for s in seconds]
    print("  %-40s n=%-5d p50 %8.1f ms  p99 %8.1f ms  max %8.1f ms"
          % (label, len(ms), percentile(ms, 0.5), percentile(ms, 0.99), max(ms) if ms else 0))


class Probe(threading.Thread):
    """GET /healthz every `interval` seconds on a fresh connection."""

    def __init__(self, port, interval=0.05, timeout=30):
        super().__init__(daemon=True)
        self.port, self.interval, self.timeout = port, interval, timeout
        self.latencies, self.failures, self.running = [], 0, True
        self.started = []  # (start time, latency) of each answered probe

    def run(self):
        while self.running:
            start = time.monotonic()
            took, outcome = timed(lambda: request(self.port, "GET", "/healthz", timeout=self.timeout))
            if outcome[0] == 200:
                self.latencies.append(took)
                self.started.append((start, took))
            else:
                self.failures += 1
            time.sleep(self.interval)

    def begun_between(self, first, last):
        return [took for start, took in self.started if first <= start < last]


def wide_body(members):
    return ("{" + ",".join('"k%d":0' % i for i in range(members)) + "}").encode()


def phase_wide(args):
    print("== wide objects (anonymous POST /api/auth/register)")
    server = Server(args.server, args.postgres)
    try:
        for members in (20000, 60000):
            body = wide_body(members)
            took, outcome = timed(lambda: request(server.port, "POST", "/api/auth/register",
                                                  raw=body))
            print("  %d members (%d kB): answer %s in %.2f s"
                  % (members, len(body) // 1000, outcome[0], took))
        probe = Probe(server.port)
        probe.start()
        body = wide_body(60000)
        stop = time.monotonic() + args.seconds
        sent = 0

        def sender():
            nonlocal sent
            while time.monotonic() < stop:
                timed(lambda: request(server.port, "POST", "/api/auth/register", raw=body))
                sent += 1

        senders = [threading.Thread(target=sender) for _ in range(4)]
        for thread in senders:
            thread.start()
        for thread in senders:
            thread.join()
        probe.running = False
        probe.join()
        figures("/healthz while 4 connections send them", probe.latencies)
        print("  bodies answered: %d, probe failures: %d" % (sent, probe.failures))
    finally:
        server.stop()


def postgres_pids():
    data = os.environ["MARBLEWEFT_TEST_POSTGRES_DATA"]
    with open(data + "/postmaster.pid") as pidfile:
        postmaster = int(pidfile.readline())
    pids = [postmaster]
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as stat:
                    if int(stat.read().rsplit(")", 1)[1].split()[1]) == postmaster:
                        pids.append(int(entry))
            except (OSError, ValueError, IndexError):
                pass
    return pids


def phase_stall(args):
    kind = "PostgreSQL paused with SIGSTOP" if args.postgres else "SQLite write-locked"
    print("== stalled database (%s for %d s)" % (kind, args.stall))
    server = Server(args.server, args.postgres)
    try:
        probe = Probe(server.port, timeout=60)
        writes, statuses = [], {}
        running = True

        def writer():
            while running:
                took, outcome = timed(lambda: request(
                    server.port, "POST", "/api/feedback", {"rating": 4, "message": "m"},
                    server.token, timeout=60))
                writes.append(took)
                statuses[outcome[0]] = statuses.get(outcome[0], 0) + 1

        time.sleep(0.5)
        probe.start()
        writers = [threading.Thread(target=writer) for _ in range(8)]
        for thread in writers:
            thread.start()
        time.sleep(1)
        stall_start = time.monotonic()
        if args.postgres:
            pids = postgres_pids()
            for pid in pids:
                os.kill(pid, signal.SIGSTOP)
            time.sleep(args.stall)
            for pid in pids:
                os.kill(pid, signal.SIGCONT)
        else:
            lock = sqlite3.connect(server.dir + "/data/marbleweft.sqlite", timeout=1,
                                   isolation_level=None)
            lock.execute("BEGIN EXCLUSIVE")
            time.sleep(args.stall)
            lock.execute("ROLLBACK")
            lock.close()
        stall_end = time.monotonic()
        time.sleep(2)
        running = False
        for thread in writers:
            thread.join()
        probe.running = False
        probe.join()
        figures("/healthz probes begun during the stall",
                probe.begun_between(stall_start, stall_end))
        figures("POST /api/feedback (whole run)", writes)
        print("  feedback answers by status: %s; probe failures: %d"
              % (dict(sorted(statuses.items(), key=str)), probe.failures))
    finally:
        server.stop()


def phase_slow(args):
    print("== slow connections (%d sending a byte every 3 s)" % args.slow)
    server = Server(args.server, args.postgres)
    sockets = []
    try:
        for _ in range(args.slow):
            try:
                # From another loopback address than the probes.
                slow = socket.create_connection((HOST, server.port), timeout=5,
                                                source_address=("127.0.0.2", 0))
                slow.sendall(b"P")
                sockets.append(slow)
            except OSError:
                break
        running = True

        def trickle():
            while running:
                for slow in list(sockets):
                    try:
                        slow.send(b"O")
                    except OSError:
                        sockets.remove(slow)
                time.sleep(3)

        threading.Thread(target=trickle, daemon=True).start()
        time.sleep(1)
        latencies, finished, probes = [], 0, 75
        lock = threading.Lock()

        def probe():
            nonlocal finished
            took, outcome = timed(lambda: request(server.port, "GET", "/healthz", timeout=40))
            with lock:
                if outcome[0] == 200:
                    finished += 1
                    latencies.append(took)

        threads = []
        for _ in range(probes):
            thread = threading.Thread(target=probe)
            thread.start()
            threads.append(thread)
            time.sleep(0.1)
        for thread in threads:
            thread.join()
        running = False
        figures("/healthz probes", latencies)
        print("  probes finished: %d of %d; slow connections still open: %d"
              % (finished, probes, sum(1 for s in sockets if s.fileno() >= 0)))
    finally:
        for slow in sockets:
            slow.close()
        server.stop()


def product_bodies(size):
    small = b'{"name":"P","x":[' + b"1," * (size // 2 - 20) + b"1]}"
    brackets = b'{"name":"P","x":[' + b"[]," * (size // 3 - 20) + b"[]]}"
    texts = b'{"name":"P","x":[' + b'"abcdefghij",' * (size // 13 - 20) + b'"a"]}'
    picture = base64.b64encode(os.urandom(size * 3 // 4 - 100))
    pictures = b'{"name":"P","images":["' + picture + b'"]}'
    description = b'{"name":"P","description":"' + b"x" * (size - 100) + b'"}'
    return [("small numbers", small), ("brackets", brackets), ("short texts", texts),
            ("one long text", description), ("one picture", pictures)]


def phase_memory(args):
    print("== memory for one product of about %d MB" % (args.product_mb))
    size = args.product_mb * 1000 * 1000
    for label, body in product_bodies(size):
        server = Server(args.server, args.postgres)
        try:
            time.sleep(0.3)
            base = server.peak_kb()
            took, outcome = timed(lambda: request(server.port, "POST", "/api/products",
                                                  token=server.token, raw=body, timeout=120))
            peak = server.peak_kb()
            print("  %-14s %5.1f MB: answer %s in %5.2f s, peak +%6.0f MB = %5.1f x the body"
                  % (label, len(body) / 1e6, outcome[0], took, (peak - base) / 1000,
                     (peak - base) * 1000 / len(body)))
        finally:
            server.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("server")
    parser.add_argument("--postgres", action="store_true")
    parser.add_argument("--phases", default="wide,stall,slow,memory")
    parser.add_argument("--seconds", type=int, default=6)
    parser.add_argument("--stall", type=int, default=12)
    parser.add_argument("--slow", type=int, default=1200)
    parser.add_argument("--product-mb", type=int, default=24)
    args = parser.parse_args()
    for phase in args.phases.split(","):
        {"wide": phase_wide, "stall": phase_stall, "slow": phase_slow,
         "memory": phase_memory}[phase](args)
        sys.stdout.flush()


if __name__ == "__main__":
    main()
