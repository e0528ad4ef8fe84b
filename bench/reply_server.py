#!/usr/bin/env python3
"""The back-office of bench_sync's whole sync: each request to /tavikorn/public/<endpoint> is
answered with the file <endpoint>.json of a folder, as it stands, else a 404 reply. It runs in a
process of its own, so the replies it holds are not in the terminal's memory, and it does no work
on them, so the time measured is the terminal's.

    reply_server.py DATA_DIR    (prints the port it listens on, on 127.0.0.1, as its first line)
"""
import http.server
import os
import shutil
import sys

PREFIX = "/tavikorn/public/"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length:
            self.rfile.read(length)
        path = self.path.split("?", 1)[0]
        endpoint = path[len(PREFIX):] if path.startswith(PREFIX) else path.lstrip("/")
        file = os.path.join(self.server.data, endpoint + ".json")
        if "/" in endpoint or not os.path.isfile(file):
            body = b'{"success":0,"message":"unknown endpoint"}'
            self.send_response(404)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(os.path.getsize(file)))
        self.end_headers()
        with open(file, "rb") as f:
            shutil.copyfileobj(f, self.wfile, 1 << 20)

    do_GET = answer
    do_POST = answer

    def log_message(self, *args):
        pass


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.data = sys.argv[1]
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
