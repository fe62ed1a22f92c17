"""The web services of the tests: a small HTTP (or HTTPS) server on
127.0.0.1 that answers every GET from a table the test writes.

    servidor_teste.py ANSWERS LOG [CERT KEY]

ANSWERS is a JSON file, read again for every request, mapping a path (or
"*" for any other) to {"status": 200, "body": <JSON value, or a string sent
as it stands>, "delay": seconds, "cut": true to close the connection before
the whole body}. Every path asked is appended to LOG. The
server prints its port on the first line and ends when its standard input
closes (the test ended, however it ended).
"""
import json
import os
import ssl
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def main():
    answers, log = sys.argv[1], sys.argv[2]
    cert = sys.argv[3] if len(sys.argv) > 4 else None
    key = sys.argv[4] if len(sys.argv) > 4 else None

    class Handler(BaseHTTPRequestHandler):
        def do_GET(self):
            with open(log, "a", encoding="utf-8") as f:
                f.write(self.path + "\n")
            with open(answers, encoding="utf-8") as f:
                table = json.load(f)
            answer = table.get(self.path) or table.get("*") or {"status": 404, "body": "not found"}
            time.sleep(answer.get("delay", 0))
            body = answer.get("body", "")
            data = body.encode("utf-8") if isinstance(body, str) else json.dumps(body).encode("utf-8")
            try:
                self.send_response(answer.get("status", 200))
                self.send_header("Content-Type", "application/json; charset=utf-8")
                # "cut": the connection closes before the length it announced
                self.send_header("Content-Length", str(len(data) + (1000 if answer.get("cut") else 0)))
                self.end_headers()
                self.wfile.write(data)
                if answer.get("cut"):
                    self.close_connection = True
            except OSError:
                pass  # the client gave up (a time-out test)

        def log_message(self, *args):
            pass

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)

    def end_with_stdin():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=end_with_stdin, daemon=True).start()
    print(server.server_address[1], flush=True)
    server.serve_forever()


main()
