#!/usr/bin/env python3
"""A small SMTP server for the mail tests, on 127.0.0.1 at a free port (printed as "PORT n").

It offers STARTTLS with the given certificate (unless --no-starttls), takes AUTH PLAIN or LOGIN
for one account once the exchange runs over TLS (or at once with --no-starttls, to see whether a
client would send its password in the clear), and writes every accepted mail as mail-N.json into
--out; events.jsonl there records each connection, TLS handshake and login attempt.
"""

import argparse
import base64
import json
import os
import socketserver
import ssl
import sys
import threading

LOCK = threading.Lock()
COUNTER = [0]


def record(out, name, value):
    with LOCK:
        with open(os.path.join(out, "events.jsonl"), "a", encoding="utf-8") as f:
            f.write(json.dumps(dict(value, event=name)) + "\n")


def save_mail(out, mail):
    with LOCK:
        COUNTER[0] += 1
        path = os.path.join(out, "mail-%d.json" % COUNTER[0])
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            json.dump(mail, f)
        os.replace(path + ".tmp", path)


class Handler(socketserver.StreamRequestHandler):
    timeout = 20

    def send(self, text):
        self.wfile.write((text + "\r\n").encode("ascii"))
        self.wfile.flush()

    def read(self):
        line = self.rfile.readline(65536)
        if not line:
            raise EOFError
        return line.decode("utf-8", "replace").rstrip("\r\n")

    def handle(self):
        try:
            self.session()
        except (EOFError, OSError, ssl.SSLError):
            pass

    def session(self):
        options = self.server.options
        tls = False
        account = None
        sender = None
        recipients = []
        record(options.out, "connect", {})
        self.send("220 localhost ESMTP test server")
        while True:
            command = self.read()
            verb = command.split(" ", 1)[0].upper()
            argument = command[len(verb):].strip()
            if verb in ("EHLO", "HELO"):
                lines = ["localhost"]
                if options.starttls and not tls:
                    lines.append("STARTTLS")
                if tls or not options.starttls:
                    lines.append("AUTH PLAIN LOGIN")
                lines.append("8BITMIME")
                for i, line in enumerate(lines):
                    self.send(("250 " if i == len(lines) - 1 else "250-") + line)
            elif verb == "STARTTLS" and options.starttls and not tls:
                self.send("220 ready for TLS")
                try:
                    self.connection = self.server.context.wrap_socket(self.connection, server_side=True)
                except (ssl.SSLError, OSError) as error:
                    record(options.out, "tls-failed", {"reason": str(error)})
                    return
                self.rfile = self.connection.makefile("rb")
                self.wfile = self.connection.makefile("wb")
                tls = True
                record(options.out, "tls", {})
            elif verb == "AUTH":
                parts = argument.split(" ")
                mechanism = parts[0].upper()
                if mechanism == "PLAIN":
                    if len(parts) > 1:
                        answer = parts[1]
                    else:
                        self.send("334 ")
                        answer = self.read()
                    fields = base64.b64decode(answer).decode("utf-8", "replace").split("\0")
                    user, password = (fields + ["", "", ""])[1:3]
                elif mechanism == "LOGIN":
                    if len(parts) > 1:
                        user = base64.b64decode(parts[1]).decode("utf-8", "replace")
                    else:
                        self.send("334 VXNlcm5hbWU6")
                        user = base64.b64decode(self.read()).decode("utf-8", "replace")
                    self.send("334 UGFzc3dvcmQ6")
                    password = base64.b64decode(self.read()).decode("utf-8", "replace")
                else:
                    self.send("504 unknown mechanism")
                    continue
                ok = user == options.account and password == options.password
                record(options.out, "auth", {"tls": tls, "ok": ok})
                if ok:
                    account = user
                    self.send("235 authenticated")
                else:
                    self.send("535 authentication failed")
            elif verb == "MAIL":
                if account is None:
                    self.send("530 authentication required")
                    continue
                sender = argument.split(":", 1)[1].strip().split(" ")[0].strip("<>")
                recipients = []
                self.send("250 sender ok")
            elif verb == "RCPT":
                recipients.append(argument.split(":", 1)[1].strip().strip("<>"))
                self.send("250 recipient ok")
            elif verb == "DATA":
                if sender is None or not recipients:
                    self.send("503 no sender or recipient")
                    continue
                self.send("354 end with a dot")
                lines = []
                while True:
                    line = self.rfile.readline(65536)
                    if not line:
                        raise EOFError
                    if line in (b".\r\n", b".\n"):
                        break
                    if line.startswith(b".."):
                        line = line[1:]
                    lines.append(line.decode("utf-8", "replace"))
                save_mail(options.out, {"from": sender, "to": recipients, "account": account, "tls": tls,
                                        "data": "".join(lines)})
                sender = None
                self.send("250 queued")
            elif verb in ("RSET", "NOOP"):
                self.send("250 ok")
            elif verb == "QUIT":
                self.send("221 bye")
                return
            else:
                self.send("502 not implemented")


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--account", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--no-starttls", dest="starttls", action="store_false")
    options = parser.parse_args()
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(options.cert, options.key)
    server = Server(("127.0.0.1", 0), Handler)
    server.options = options
    server.context = context
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
