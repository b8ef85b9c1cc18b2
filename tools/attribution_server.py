#!/usr/bin/env python3
"""A small attribution server for development: answers the game's three calls on this machine.

    python3 -B tools/attribution_server.py [--port 8765] [--compete 2] [--reward ID] [--inter ID]

Then start the game with a data folder whose settings.json holds
{"A_LmUrl": "http://127.0.0.1:8765/"}. Each exchange is printed; the admin key and secret
are checked for presence and never printed.

  POST /reportLogin                  -> {"code": 0, "info": "ok", "status": 0, "data": {}}
  POST /getConfiguration/lumo_compete -> data {"lumo_compete": "<--compete>"}
  POST /getConfiguration/ad_unit     -> data {"ad_unit": "{\"reward\": ..., \"inter\": ...}"}
  POST /reportImpression             -> {"code": 0, ...}

--fail-logins N answers the first N login reports with "code" 1, to watch the game's retries.
"""
import argparse
import json
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

MAX_BODY = 1 << 20


def make_handler(options):
    state = {"logins": 0, "impressions": 0}
    print_lock = threading.Lock()

    class Handler(BaseHTTPRequestHandler):
        server_version = "BlockBastionAttribution/1"

        def log_message(self, fmt, *args):  # the exchange is printed below instead
            pass

        def say(self, line):
            with print_lock:  # one exchange stays together when calls overlap
                print(line, flush=True)

        def answer(self, status, payload):
            body = json.dumps(payload).encode()
            self.send_response(status)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            self.say(f"{self.path}  <- {status} {body.decode()}")

        def do_POST(self):
            length = int(self.headers.get("Content-Length") or 0)
            if length > MAX_BODY:
                self.answer(413, {"code": 413, "info": "body too large"})
                return
            raw = self.rfile.read(length)
            try:
                request = json.loads(raw or b"{}")
            except ValueError:
                request = None
            credentials = all(self.headers.get(h) for h in ("X-Lm-Admin-Key", "X-Lm-Admin-Secret"))
            self.say(f"{self.path}  -> {raw.decode(errors='replace')} "
                     f"(admin key and secret {'present' if credentials else 'MISSING'})")
            if not credentials:
                self.answer(200, {"code": 401, "info": "admin key and secret required"})
                return
            if request is None:
                self.answer(200, {"code": 400, "info": "the body is not JSON"})
                return
            path = self.path.lstrip("/")
            if path == "reportLogin":
                with print_lock:
                    state["logins"] += 1
                    refuse = state["logins"] <= options.fail_logins
                if refuse:
                    self.answer(200, {"code": 1, "info": "login refused for the demonstration"})
                else:
                    self.answer(200, {"code": 0, "info": "ok", "status": 0, "data": {}})
            elif path == "getConfiguration/lumo_compete":
                self.answer(200, {"code": 0, "info": "ok", "status": 0, "data": {"lumo_compete": str(options.compete)}})
            elif path == "getConfiguration/ad_unit":
                units = json.dumps({"reward": options.reward, "inter": options.inter, "banner": "", "native": ""})
                self.answer(200, {"code": 0, "info": "ok", "status": 0, "data": {"ad_unit": units}})
            elif path == "reportImpression":
                with print_lock:
                    state["impressions"] += 1
                self.say(f"{self.path}  impression #{state['impressions']}: ad type {request.get('ad_type')}")
                self.answer(200, {"code": 0, "info": "ok", "status": 0, "data": {}})
            else:
                self.answer(404, {"code": 404, "info": "no such call"})

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8765)
    parser.add_argument("--compete", type=int, default=2, help="lumo_compete: 0 nothing, 1 own ads, 2 race mode")
    parser.add_argument("--reward", default="0123456789abcdef0123456789abcdef", help="reward ad unit")
    parser.add_argument("--inter", default="fedcba9876543210fedcba9876543210", help="interstitial ad unit")
    parser.add_argument("--fail-logins", type=int, default=0)
    options = parser.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", options.port), make_handler(options))
    print(f"Attribution server on http://127.0.0.1:{server.server_port}/ (Ctrl-C stops it)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
