#!/usr/bin/env python3
"""A reference collector for the game's analytics delivery (Python standard library only).

Receives POSTed batches of JSON lines (gzip-compressed when the request says
Content-Encoding: gzip), appends every event to a JSON-lines file and answers 204. The
game sends each batch until it gets a 2xx answer, so an event can arrive more than once:
every event carries a unique "id", and a consumer drops repeats by it (--dedup prints the
count of distinct ids in a file and exits).

    python3 tools/collector.py --port 8400 --out events.jsonl
    python3 tools/collector.py --port 0 --port-file port.txt --out events.jsonl --fail-share 0.5 --seed 1
    python3 tools/collector.py --dedup events.jsonl

--fail-share answers 503 to that share of requests (picked by a random source seeded with
--seed, so the same order of requests fails the same way) without keeping their events.
--delay holds every answer back for that many seconds after the events are written, as a
slow network would (a sender killed meanwhile sends the batch again).
"""

import argparse
import gzip
import io
import json
import os
import random
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

MAX_BODY_BYTES = 8 * 1024 * 1024  # compressed; a batch is at most 1 MiB before compression
MAX_EVENTS_BYTES = 16 * 1024 * 1024


class Collector:
    def __init__(self, out_path, fail_share, seed, delay):
        self.out_path = out_path
        self.fail_share = fail_share
        self.random = random.Random(seed)
        self.delay = delay
        self.lock = threading.Lock()
        self.requests = 0
        self.events = 0

    def should_fail(self):
        with self.lock:
            self.requests += 1
            return self.fail_share > 0 and self.random.random() < self.fail_share

    def keep(self, lines):
        with self.lock:
            with open(self.out_path, "a", encoding="utf-8") as out:
                for line in lines:
                    out.write(line + "\n")
                out.flush()
            self.events += len(lines)


def parse_events(body, encoding):
    """The batch's events as JSON text lines; raises ValueError for a bad batch."""
    if encoding == "gzip":
        try:
            with gzip.GzipFile(fileobj=io.BytesIO(body)) as z:
                body = z.read(MAX_EVENTS_BYTES + 1)
        except (OSError, EOFError) as e:
            raise ValueError("not gzip: %s" % e)
        if len(body) > MAX_EVENTS_BYTES:
            raise ValueError("batch too large")
    elif encoding not in ("", "identity"):
        raise ValueError("unknown content encoding %r" % encoding)
    lines = []
    for raw in body.decode("utf-8").splitlines():
        if not raw.strip():
            continue
        event = json.loads(raw)
        if not isinstance(event, dict) or not isinstance(event.get("id"), str):
            raise ValueError("an event without an id")
        lines.append(raw.strip())
    return lines


def make_handler(collector):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def answer(self, status, text=""):
            data = text.encode("utf-8")
            self.send_response(status)
            self.send_header("Content-Length", str(len(data)))
            if data:
                self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.end_headers()
            if data:
                self.wfile.write(data)

        def do_POST(self):
            try:
                length = int(self.headers.get("Content-Length", ""))
            except ValueError:
                self.answer(411, "a Content-Length is needed\n")
                return
            if length < 0 or length > MAX_BODY_BYTES:
                self.answer(413, "too large\n")
                self.close_connection = True
                return
            body = self.rfile.read(length)
            if collector.should_fail():
                self.answer(503, "failing on purpose\n")
                return
            try:
                lines = parse_events(body, self.headers.get("Content-Encoding", "").strip().lower())
            except (ValueError, UnicodeDecodeError) as e:
                self.answer(400, "bad batch: %s\n" % e)
                return
            collector.keep(lines)
            if collector.delay > 0:
                time.sleep(collector.delay)
            self.answer(204)

        def do_GET(self):
            with collector.lock:
                text = json.dumps({"requests": collector.requests, "events": collector.events})
            self.answer(200, text + "\n")

        def log_message(self, fmt, *args):
            pass

    return Handler


def dedup(path):
    ids = set()
    total = 0
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.strip():
                total += 1
                ids.add(json.loads(line)["id"])
    print("%d events, %d distinct ids" % (total, len(ids)))
    return 0


def main():
    p = argparse.ArgumentParser(description="Receives the game's analytics batches into a JSON-lines file.")
    p.add_argument("--host", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    p.add_argument("--port", type=int, default=8400, help="port to listen on; 0 picks a free one")
    p.add_argument("--port-file", help="write the port listened on to this file once ready")
    p.add_argument("--out", help="the JSON-lines file events are appended to")
    p.add_argument("--fail-share", type=float, default=0.0, help="share of requests answered 503 (0..1)")
    p.add_argument("--seed", type=int, default=1, help="seed of the choice of failing requests")
    p.add_argument("--delay", type=float, default=0.0, help="seconds to hold each answer back")
    p.add_argument("--dedup", metavar="FILE", help="count the distinct event ids in FILE and exit")
    a = p.parse_args()
    if a.dedup:
        return dedup(a.dedup)
    if not a.out:
        p.error("--out is needed")
    if not 0 <= a.fail_share <= 1:
        p.error("--fail-share needs a number from 0 to 1")
    collector = Collector(a.out, a.fail_share, a.seed, a.delay)
    server = ThreadingHTTPServer((a.host, a.port), make_handler(collector))
    server.daemon_threads = True
    port = server.server_address[1]
    if a.port_file:
        tmp = a.port_file + ".tmp"
        with open(tmp, "w") as f:
            f.write("%d\n" % port)
        os.replace(tmp, a.port_file)
    print("collector: listening on %s:%d, writing %s" % (a.host, port, a.out), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
