#!/usr/bin/env python3
"""A proxy between the terminal and the demo back-office that loses replies of stock writes.

Every request goes on to the back-office unchanged. The reply of a stock write (add stock, a
consumption, a reconcile, a transfer, a purchase order's acceptance) is lost after the
back-office applied the write, for the given share of them: the connection is closed without
a reply, as a dropped network would. Which writes lose their reply is fixed by their order
(with 30 %, the 4th, 7th and 10th of each ten), so a walk can be repeated.

Each request is logged as one line: the endpoint, "kept" or "dropped", the write's number.

    reply_dropper.py --upstream http://127.0.0.1:PORT/ --percent 30 [--port 0 --port-file FILE]
"""

import argparse
import http.client
import http.server
import socket
import sys
import threading
import urllib.parse

WRITES = {
    "add_stock", "add_item_purchase_order", "purchase_recipe_item", "add_recipe_purchase_order",
    "damage_minus_stock", "damage_minus_recipe_stock", "item_wise_recipe_consumption",
    "reconcile_item_stock", "reconcile_recipe_stock", "transfer_item_stock", "transfer_recipe_stock",
    "accept_po_items",
}

# Hop-by-hop headers are the proxy's own on each side.
HOP = {"connection", "keep-alive", "proxy-connection", "transfer-encoding", "te", "trailer", "upgrade",
       "content-length", "host"}


class Dropper:
    def __init__(self, percent):
        self.percent = percent
        self.writes = 0
        self.lock = threading.Lock()

    def next_write(self):
        """The write's number and whether its reply is lost: spread evenly, percent of each 100."""
        with self.lock:
            n = self.writes
            self.writes += 1
        drop = (n + 1) * self.percent // 100 > n * self.percent // 100
        return n + 1, drop


def make_handler(upstream, dropper, log):
    target = urllib.parse.urlsplit(upstream)
    base_path = target.path.rstrip("/")

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *args):
            pass

        def forward(self):
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length) if length else None
            headers = {k: v for k, v in self.headers.items() if k.lower() not in HOP}
            path = self.path
            if base_path and not path.startswith(base_path):
                path = base_path + path
            conn = http.client.HTTPConnection(target.hostname, target.port, timeout=60)
            try:
                conn.request(self.command, path, body=body, headers=headers)
                reply = conn.getresponse()
                data = reply.read()
            finally:
                conn.close()
            endpoint = urllib.parse.urlsplit(self.path).path.rstrip("/").rsplit("/", 1)[-1]
            if endpoint in WRITES:
                number, drop = dropper.next_write()
                print(f"{endpoint} write {number} {'dropped' if drop else 'kept'}", file=log, flush=True)
                if drop:
                    # The write is applied; its reply never comes.
                    self.close_connection = True
                    try:
                        self.connection.shutdown(socket.SHUT_RDWR)
                    except OSError:
                        pass
                    return
            else:
                print(f"{endpoint} kept", file=log, flush=True)
            self.send_response(reply.status, reply.reason)
            for key, value in reply.getheaders():
                if key.lower() not in HOP:
                    self.send_header(key, value)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        do_GET = forward
        do_POST = forward
        do_PUT = forward
        do_DELETE = forward

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--upstream", required=True, help="the back-office's base URL")
    parser.add_argument("--percent", type=int, default=30, help="share of stock-write replies lost")
    parser.add_argument("--port", type=int, default=0, help="port on 127.0.0.1 (0: any free one)")
    parser.add_argument("--port-file", help="where the port taken is written")
    args = parser.parse_args()
    if not 0 <= args.percent <= 100:
        parser.error("--percent is 0 to 100")
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", args.port), make_handler(args.upstream, Dropper(args.percent), sys.stdout))
    server.daemon_threads = True
    if args.port_file:
        with open(args.port_file, "w") as f:
            f.write(str(server.server_address[1]))
    print(f"reply-dropper: 127.0.0.1:{server.server_address[1]} -> {args.upstream}, "
          f"{args.percent} % of stock-write replies lost", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
