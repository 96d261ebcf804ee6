#!/usr/bin/python3
"""Local HTTP/1.1 update server for the end-to-end and Windows-side tests.

Python standard library only; listens on the loopback address only.

    update_server.py [--host 127.0.0.1] [--port 0] [--port-file FILE]
                     [--root DIR] [--demo] [--demo-host NAME] [--demo-release FILE]
                     [--user NAME] [--password WORD] [--lifetime SECONDS]
                     [--log FILE] [--tls NAME:CERT:KEY ...] [--tls-ports FILE]

--port 0 lets the system choose. When the socket listens, the line
"update-server listening on HOST:PORT" goes to stdout and, with --port-file,
the port number is written to FILE (atomically, so a reader never sees half).
--lifetime makes the server stop by itself after that many seconds (0: never).

HTTPS: each --tls NAME:CERT:KEY opens one more port on the same host that
speaks TLS with that certificate chain (PEM) and key, and serves the same
routes, files, faults and control paths as the plain port (one state for
all). With --tls-ports, the lines "NAME=PORT" go to FILE before the port file
is written. A client that refuses the certificate only leaves a line in the
log. tests/server/make_test_certs.sh makes the certificates.

Files: GET and HEAD serve the files below --root with Content-Length,
Last-Modified (the file's time) and single byte ranges: "Range: bytes=A-",
"bytes=A-B", "bytes=-N" answer 206 with Content-Range; a range that starts at
or past the end answers 416 with "Content-Range: bytes */SIZE". Several ranges
or a malformed Range header are ignored (200, whole body). A missing file is 404.
There is never a 304: every request gets the body.

Request targets may be in origin form (/path) or in absolute form
(http://host:port/path), so the same server also acts as the HTTP proxy that
the Wine prefix's Internet settings point WinInet at. That is how the program's
fixed update host name reaches this server (qm_route_update_host in
tools/wine-env.sh).

Fault injection: the path may start with any number of "/fault/NAME[=ARG]"
segments; the remainder of the path is what is served. Faults combine, e.g.
/fault/auth=Files/fault/cut=100/downloads/big.bin.
  status=CODE        answer CODE with a short HTML body instead of the file;
                     401 adds 'WWW-Authenticate: Basic realm="Files"', 407 adds
                     'Proxy-Authenticate: Basic realm="Proxy"'
  auth=REALM         the file needs Basic credentials --user/--password
                     (default quill / mark); otherwise 401 with
                     'WWW-Authenticate: Basic realm="REALM"'
  proxyauth=REALM    the same with Proxy-Authorization, answering 407 with
                     Proxy-Authenticate
  cut=N              headers announce the whole body, only N body bytes are
                     sent, then the connection is closed
  cutat=PERCENT      like cut, at PERCENT % of the whole file (by position in
                     the file, so an answer to a range that starts at or past
                     that point is not cut: a resumed download gets through)
  nolength           no Content-Length; the body ends when the connection closes
  length=N           announce Content-Length N (any size, also beyond 2^32)
                     whatever the body holds; the connection is closed after
                     the body actually sent
  header=NAME:LEN    an extra header NAME whose value is LEN letters "x"
                     (LEN <= 65536)
  trickle=BYTES:MS   the body goes out in pieces of BYTES every MS milliseconds
  stall=MS           wait MS milliseconds before the status line
  badstatus          the status line carries a non-numeric code
                     ("HTTP/1.1 OK Fine"), then headers and body as usual
  norange            ignore a Range header (200 with the whole body)
  rangefrom=N        answer a range with the part from N on (206, and a
                     Content-Range that says so), whatever start was asked for
  nolastmod          no Last-Modified header
  lastmod=EPOCH      Last-Modified from EPOCH (seconds since 1970) instead of
                     the file's time
  close              "Connection: close" and the connection is closed after
                     the answer
A refused connection needs no fault: use a port where nothing listens.
Every wait the server makes (stall, trickle) is bounded by MAX_DELAY_SECONDS.

Generated content (no file needed):
  /echo/...          200 text/plain: the request line, the headers as received
                     and, for POST/PUT, the request body
  /bytes/N/NAME      N bytes (N <= 256 MiB), byte i being i % 251, so a test can
                     check any range; NAME is free (it becomes the file name)

Control (for tests that steer the server while the program runs; the
program's own requests never use these paths):
  PUT    /__control/file/PATH    the request body becomes the file at PATH
                                 (?lastmod=EPOCH sets its time); it hides a
                                 file of --root with the same path
  DELETE /__control/file/PATH    removes such a file again
  PUT    /__control/fault/PATH   the body, faults as in the URL form joined
                                 by "/" (e.g. "status=404" or "cut=10/close"),
                                 applies to every request for PATH
  DELETE /__control/fault/PATH   removes them
  POST   /__control/reset        drops all of the above and the request log
  PUT    /__control/sign/PATH    signs the info file at PATH as a publisher
                                 does (tools/sign-release): first the
                                 "#sha256N"/"#sizeN" lines of every "#urlN"
                                 file the server has, then PATH.sig. The body
                                 names the demo key (keys/NAME.pem, e.g.
                                 "demo", "demo-next", "demo-other"); a second
                                 word "tamper" changes one byte of the info
                                 file after signing
  DELETE /__control/sign/PATH    serves the info file at PATH unsigned (no
                                 PATH.sig) also in demo mode, until a reset
  GET    /__control/requests     one line per request served since the last
                                 reset: method, path as sent, then the Range,
                                 Authorization, Proxy-Authorization, Pragma,
                                 Cache-Control and User-Agent headers that
                                 were present, separated by tabs

Demo mode (--demo): in addition to --root, the server announces a newer
release at /downloads/corpupdates/webinstall.inf, signed with the demo key
(keys/demo.pem, next to this script; its .sig beside it), for product
"Quillmark": version 1.1 with a release
notes text file whose destination is the program's folder, and with
--demo-release FILE a second release file (FILE's own name, e.g. a program
build). The URLs in the info file name --demo-host (default
updates.quillmark.example), so the program reaches them through the same route.
In demo mode the server is also the demo publisher for tests: an info file (a
path ending in ".inf") given through the control paths and neither signed nor
marked unsigned there is served as the demo key signs it at the time of the
request: with "#product=Quillmark" first when it names no product, the hashes
and sizes of the "#urlN" files the server has at that moment, and PATH.sig.
"""

import argparse
import base64
import email.utils
import hashlib
import http.server
import os
import posixpath
import re
import socketserver
import ssl
import subprocess
import tempfile
import sys
import threading
import time
import urllib.parse

MAX_DELAY_SECONDS = 60
MAX_LOGGED_REQUESTS = 10000
CONTROL_PREFIX = "/__control/"
LOGGED_HEADERS = ("Range", "Authorization", "Proxy-Authorization", "Pragma", "Cache-Control", "User-Agent")
MAX_GENERATED = 256 * 1024 * 1024
INFO_PATH = "/downloads/corpupdates/webinstall.inf"
RELEASE_DIR = "/downloads/corpupdates/1.1/"
HERE = os.path.dirname(os.path.abspath(__file__))
SIGN_TOOL = os.path.join(HERE, "..", "..", "tools", "sign-release")

STATUS_TEXT = {
    200: "OK", 206: "Partial Content", 400: "Bad Request", 401: "Unauthorized",
    403: "Forbidden", 404: "Not Found", 405: "Method Not Allowed",
    407: "Proxy Authentication Required", 416: "Range Not Satisfiable",
    500: "Internal Server Error", 502: "Bad Gateway", 503: "Service Unavailable",
}


class Resource:
    """A body to serve and the time it carries."""

    def __init__(self, data=None, path=None, mtime=None):
        self._data = data
        self._path = path
        self.mtime = mtime if mtime is not None else time.time()

    @property
    def size(self):
        return len(self._data) if self._data is not None else os.path.getsize(self._path)

    def read(self, start, length):
        if self._data is not None:
            return self._data[start:start + length]
        with open(self._path, "rb") as f:
            f.seek(start)
            return f.read(length)


class GeneratedBytes(Resource):
    def __init__(self, size):
        super().__init__(data=b"", mtime=1654041600)  # 2022-06-01
        self._size = size

    @property
    def size(self):
        return self._size

    _PATTERN = bytes(range(251)) * 300

    def read(self, start, length):
        end = min(self._size, start + length)
        out = bytearray()
        while start < end:
            offset = start % 251
            take = min(end - start, len(self._PATTERN) - offset)
            out += self._PATTERN[offset:offset + take]
            start += take
        return bytes(out)


def parse_faults(path):
    """Splits leading /fault/NAME[=ARG] segments off the path."""
    faults = {}
    while path.startswith("/fault/"):
        rest = path[len("/fault/"):]
        segment, sep, remainder = rest.partition("/")
        name, _, arg = segment.partition("=")
        faults[name.lower()] = arg
        path = "/" + remainder if sep else "/"
    return faults, path


def parse_range(header, size):
    """Returns (start, end) inclusive, "unsatisfiable", or None to ignore the header."""
    if not header:
        return None
    unit, _, range_set = header.strip().partition("=")
    if unit.strip().lower() != "bytes" or "," in range_set:
        return None
    first, dash, last = range_set.strip().partition("-")
    if not dash:
        return None
    try:
        if first == "":
            suffix = int(last)
            if suffix <= 0 or size == 0:
                return "unsatisfiable"
            return max(0, size - suffix), size - 1
        start = int(first)
        end = int(last) if last else size - 1
    except ValueError:
        return None
    if start < 0:
        return None
    if start >= size:
        return "unsatisfiable"
    if end < start:
        return None
    return start, min(end, size - 1)


def to_int(text, default, lowest=0, highest=None):
    try:
        value = int(text)
    except (TypeError, ValueError):
        return default
    value = max(lowest, value)
    return min(value, highest) if highest is not None else value


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def version_string(self):
        return "QuillmarkTestServer/1.0"

    def handle(self):
        # A client that gives up in the middle of a body is normal in these tests.
        try:
            super().handle()
        except (BrokenPipeError, ConnectionResetError) as e:
            self.server.log("%s connection dropped by the client (%s)" % (self.client_address[0], e))

    # ---- request entry points -------------------------------------------------

    def do_GET(self):
        self.handle_request(send_body=True)

    def do_HEAD(self):
        self.handle_request(send_body=False)

    def do_POST(self):
        self.handle_request(send_body=True)

    do_PUT = do_POST
    do_DELETE = do_POST

    def handle_request(self, send_body):
        request_body = self.read_request_body()
        target = urllib.parse.urlsplit(self.path)
        # Absolute form arrives when WinInet uses this server as its proxy.
        path = urllib.parse.unquote(target.path or "/")
        if path.startswith(CONTROL_PREFIX):
            return self.handle_control(path[len(CONTROL_PREFIX):], target.query, request_body)
        self.server.record(self.command, self.path, self.headers)
        faults, path = parse_faults(path)
        stored = self.server.stored_faults(path)
        stored.update(faults)
        faults = stored
        self.faults = faults
        self.close_after = "close" in faults

        stall = to_int(faults.get("stall"), 0, 0, MAX_DELAY_SECONDS * 1000)
        if stall:
            time.sleep(stall / 1000.0)

        if "status" in faults:
            code = to_int(faults["status"], 500, 100, 999)
            return self.send_status_page(code, send_body)
        if "proxyauth" in faults and not self.has_credentials("Proxy-Authorization"):
            return self.send_status_page(407, send_body, realm=faults["proxyauth"] or "Proxy")
        if "auth" in faults and not self.has_credentials("Authorization"):
            return self.send_status_page(401, send_body, realm=faults["auth"] or "Files")

        if path.startswith("/echo/") or path == "/echo":
            return self.send_echo(request_body, send_body)
        if self.command not in ("GET", "HEAD"):
            return self.send_status_page(405, send_body)
        resource = self.server.find_published(path)
        if resource is None:
            return self.send_status_page(404, send_body)
        return self.send_resource(resource, send_body)

    def handle_control(self, command, query, body):
        self.faults, self.close_after = {}, False
        kind, _, path = command.partition("/")
        path = "/" + path
        server = self.server
        if kind == "reset" and self.command == "POST":
            server.reset()
            return self.send_text(200, "reset\r\n")
        if kind == "requests" and self.command == "GET":
            return self.send_text(200, "".join(line + "\r\n" for line in server.requests_seen()))
        if kind == "file" and self.command == "PUT":
            stamp = urllib.parse.parse_qs(query).get("lastmod", [None])[0]
            server.put_file(path, body, to_int(stamp, None) if stamp else None)
            return self.send_text(200, "stored %s (%d bytes)\r\n" % (path, len(body)))
        if kind == "fault" and self.command == "PUT":
            faults, _ = parse_faults("".join("/fault/" + f for f in body.decode("latin-1").strip().split("/") if f))
            server.put_faults(path, faults)
            return self.send_text(200, "faults for %s: %s\r\n" % (path, faults))
        if kind == "sign" and self.command == "PUT":
            words = body.decode("latin-1").split()
            resource = server.find(path)
            if not words or not re.fullmatch(r"[a-z-]+", words[0]) or resource is None:
                return self.send_text(400, "sign: no such key or file\r\n")
            info, signature = sign_info(resource.read(0, resource.size), server.find, words[0])
            if "tamper" in words[1:]:
                info = info[:-3] + bytes([info[-3] ^ 1]) + info[-2:]
            server.put_file(path, info, None)
            server.put_file(path + ".sig", signature, None)
            return self.send_text(200, "signed %s with %s\r\n" % (path, words[0]))
        if kind == "sign" and self.command == "DELETE":
            server.leave_unsigned(path)
            return self.send_text(200, "%s stays unsigned\r\n" % path)
        if kind in ("file", "fault") and self.command == "DELETE":
            server.remove(kind, path)
            return self.send_text(200, "removed\r\n")
        return self.send_text(400, "unknown control request\r\n")

    def send_text(self, code, text):
        body = text.encode("utf-8")
        self.send_response(code, STATUS_TEXT.get(code, "Status"))
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def read_request_body(self):
        length = to_int(self.headers.get("Content-Length"), 0, 0, 64 * 1024 * 1024)
        return self.rfile.read(length) if length else b""

    def has_credentials(self, header):
        value = self.headers.get(header, "")
        scheme, _, encoded = value.partition(" ")
        if scheme.lower() != "basic":
            return False
        try:
            decoded = base64.b64decode(encoded.strip(), validate=True).decode("latin-1")
        except (ValueError, UnicodeDecodeError):
            return False
        return decoded == "%s:%s" % (self.server.user, self.server.password)

    # ---- answers ----------------------------------------------------------------

    def start_answer(self, code):
        if "badstatus" in self.faults:
            self.log_request("OK")
            self.wfile.write(b"HTTP/1.1 OK Fine\r\n")
            self.send_header("Server", self.version_string())
            self.send_header("Date", self.date_time_string())
        else:
            self.send_response(code, STATUS_TEXT.get(code, "Status"))
        if self.close_after:
            self.send_header("Connection", "close")
            self.close_connection = True

    def send_status_page(self, code, send_body, realm=None):
        body = ("<html><head><title>%d %s</title></head><body><h1>%d %s</h1></body></html>\r\n"
                % (code, STATUS_TEXT.get(code, "Status"), code, STATUS_TEXT.get(code, "Status"))).encode()
        self.start_answer(code)
        if code == 401:
            self.send_header("WWW-Authenticate", 'Basic realm="%s"' % (realm or "Files"))
        if code == 407:
            self.send_header("Proxy-Authenticate", 'Basic realm="%s"' % (realm or "Proxy"))
        self.send_header("Content-Type", "text/html")
        self.send_body(Resource(data=body), 0, len(body), send_body)

    def send_echo(self, request_body, send_body):
        lines = [self.requestline] + ["%s: %s" % (k, v) for k, v in self.headers.items()]
        body = ("\r\n".join(lines) + "\r\n\r\n").encode("latin-1", "replace") + request_body
        self.start_answer(200)
        self.send_header("Content-Type", "text/plain")
        self.send_body(Resource(data=body), 0, len(body), send_body)

    def send_resource(self, resource, send_body):
        size = resource.size
        wanted = None if "norange" in self.faults else parse_range(self.headers.get("Range"), size)
        if "rangefrom" in self.faults and isinstance(wanted, tuple):
            wanted = (min(to_int(self.faults["rangefrom"], 0, 0), wanted[1]), wanted[1])
        if wanted == "unsatisfiable":
            self.start_answer(416)
            self.send_header("Content-Range", "bytes */%d" % size)
            self.send_header("Content-Type", "text/plain")
            body = b"requested range not satisfiable\r\n"
            return self.send_body(Resource(data=body), 0, len(body), send_body)
        if wanted is None:
            start, length = 0, size
            self.start_answer(200)
        else:
            start, length = wanted[0], wanted[1] - wanted[0] + 1
            self.start_answer(206)
            self.send_header("Content-Range", "bytes %d-%d/%d" % (wanted[0], wanted[1], size))
        self.send_header("Accept-Ranges", "bytes")
        self.send_header("Content-Type", "application/octet-stream")
        if "nolastmod" not in self.faults:
            stamp = to_int(self.faults.get("lastmod"), None) if "lastmod" in self.faults else None
            mtime = stamp if stamp is not None else resource.mtime
            self.send_header("Last-Modified", email.utils.formatdate(mtime, usegmt=True))
        self.send_body(resource, start, length, send_body)

    def send_body(self, resource, start, length, send_body):
        """Ends the headers and writes the body, applying the body faults."""
        if "header" in self.faults:
            name, _, size_text = self.faults["header"].partition(":")
            self.send_header(name or "X-Long", "x" * to_int(size_text, 0, 0, 65536))
        if "nolength" in self.faults:
            self.send_header("Connection", "close")
            self.close_connection = True
        elif "length" in self.faults:
            self.send_header("Content-Length", str(to_int(self.faults["length"], length, 0)))
            self.close_connection = True
        else:
            self.send_header("Content-Length", str(length))
        self.end_headers()
        if not send_body:
            return
        if "cut" in self.faults:
            length = min(length, to_int(self.faults["cut"], 0, 0))
            self.close_connection = True
        if "cutat" in self.faults:
            at = resource.size * to_int(self.faults["cutat"], 0, 0, 100) // 100
            if start < at:
                length = min(length, at - start)
                self.close_connection = True
        piece, pause = 64 * 1024, 0.0
        if "trickle" in self.faults:
            size_text, _, ms_text = self.faults["trickle"].partition(":")
            piece = to_int(size_text, 1, 1)
            pause = to_int(ms_text, 100, 0, 10000) / 1000.0
        deadline = time.monotonic() + MAX_DELAY_SECONDS
        sent = 0
        while sent < length:
            chunk = resource.read(start + sent, min(piece, length - sent))
            if not chunk:
                break
            self.wfile.write(chunk)
            self.wfile.flush()
            sent += len(chunk)
            if pause and sent < length:
                if time.monotonic() > deadline:
                    self.close_connection = True
                    break
                time.sleep(pause)
        if self.close_connection:
            self.wfile.flush()

    def log_message(self, fmt, *args):
        self.server.log("%s %s" % (self.address_string(), fmt % args))


class UpdateServer(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, address, root, user, password, log_file):
        super().__init__(address, Handler)
        self.root = os.path.abspath(root) if root else None
        self.user = user
        self.password = password
        self.virtual = {}        # files given at start (demo)
        self.controlled = {}     # files given through the control paths
        self.publisher = None    # the key that signs controlled info files (demo)
        self.unsigned = set()    # info files that are served as given
        self.path_faults = {}
        self.requests = []
        self._lock = threading.Lock()
        self._log_file = log_file
        self._log_lock = threading.Lock()

    def record(self, command, target, headers):
        fields = ["%s %s" % (command, target)]
        fields += ["%s: %s" % (name, headers[name]) for name in LOGGED_HEADERS if name in headers]
        with self._lock:
            if len(self.requests) < MAX_LOGGED_REQUESTS:
                self.requests.append("\t".join(fields))

    def requests_seen(self):
        with self._lock:
            return list(self.requests)

    def stored_faults(self, path):
        with self._lock:
            return dict(self.path_faults.get(path, {}))

    def put_file(self, path, data, mtime):
        with self._lock:
            self.controlled[path] = Resource(data=bytes(data), mtime=mtime)

    def put_faults(self, path, faults):
        with self._lock:
            self.path_faults[path] = faults

    def remove(self, kind, path):
        with self._lock:
            (self.controlled if kind == "file" else self.path_faults).pop(path, None)

    def reset(self):
        with self._lock:
            self.controlled.clear()
            self.unsigned.clear()
            self.path_faults.clear()
            self.requests.clear()

    def log(self, text):
        with self._log_lock:
            self._log_file.write("[%s] %s\n" % (time.strftime("%H:%M:%S"), text))
            self._log_file.flush()

    def leave_unsigned(self, path):
        with self._lock:
            self.unsigned.add(path)

    def find_published(self, path):
        """find, but with the publisher's signature on a controlled info file
        that was neither signed nor left unsigned through the control paths."""
        info_path = path[:-len(".sig")] if path.endswith(".inf.sig") else path
        with self._lock:
            published = (self.publisher and info_path.endswith(".inf") and info_path in self.controlled
                         and info_path + ".sig" not in self.controlled and info_path not in self.unsigned)
            given = self.controlled.get(info_path)
        if not published:
            return self.find(path)
        info = given.read(0, given.size)
        if not re.search(rb"(?im)^#product=", info):
            info = b"#product=Quillmark\r\n" + info
        info, signature = sign_info(info, self.find, self.publisher)
        return Resource(data=signature) if path != info_path else Resource(data=info, mtime=given.mtime)

    def find(self, path):
        with self._lock:
            if path in self.controlled:
                return self.controlled[path]
        if path in self.virtual:
            return self.virtual[path]
        parts = path.split("/")
        if len(parts) >= 4 and parts[1] == "bytes":
            size = to_int(parts[2], -1)
            if 0 <= size <= MAX_GENERATED:
                return GeneratedBytes(size)
            return None
        if not self.root:
            return None
        relative = posixpath.normpath(path).lstrip("/")
        if relative.startswith("..") or "\\" in relative:
            return None
        full = os.path.join(self.root, relative)
        if not os.path.isfile(full):
            return None
        return Resource(path=full, mtime=os.path.getmtime(full))


class TlsListener(socketserver.ThreadingMixIn, http.server.HTTPServer):
    """One https port in front of the main server: its own certificate, the
    main server's files, faults, log and control paths."""
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, address, main, context):
        super().__init__(address, Handler)
        self.main = main
        self.context = context

    def __getattr__(self, name):
        main = self.__dict__.get("main")
        if main is None:
            raise AttributeError(name)
        return getattr(main, name)

    def get_request(self):
        # The handshake happens on the request's own thread, so a client
        # that stalls or refuses the certificate holds up nobody else.
        sock, address = self.socket.accept()
        return self.context.wrap_socket(sock, server_side=True, do_handshake_on_connect=False), address

    def finish_request(self, request, client_address):
        try:
            request.settimeout(MAX_DELAY_SECONDS)
            request.do_handshake()
            request.settimeout(None)
        except (ssl.SSLError, OSError) as e:
            self.log("%s TLS handshake failed (%s)" % (client_address[0], e))
            return
        super().finish_request(request, client_address)

    def handle_error(self, request, client_address):
        # A client that drops a TLS connection in the middle of an answer is
        # normal in these tests, as on the plain port.
        self.log("%s connection ended (%s)" % (client_address[0], sys.exc_info()[1]))


def start_tls_listeners(host, tls_args, main):
    """A listener for each "NAME:CERT:KEY", serving on a thread of its own;
    [(name, listener)]."""
    listeners = []
    for arg in tls_args:
        name, cert, key = arg.split(":", 2)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        listener = TlsListener((host, 0), main, context)
        threading.Thread(target=listener.serve_forever, kwargs={"poll_interval": 0.2}, daemon=True).start()
        listeners.append((name, listener))
    return listeners


def demo_files(host, release_file):
    """The in-memory files of demo mode: an info file announcing version 1.1."""
    base = "http://%s%s" % (host, RELEASE_DIR)
    notes_name = "Quillmark-1.1-ReleaseNotes.txt"
    notes = ("Quillmark 1.1\r\n\r\n"
             "This release was served by the local test update server.\r\n").encode("ascii")
    lines = ["Quillmark web install: release information", "",
             "#product=Quillmark", "#version=1.1", "#date=06/01/2023",
             "#url=%s%s=%%current%%%s" % (base, notes_name, notes_name)]
    files = {RELEASE_DIR + notes_name: Resource(data=notes, mtime=1685577600)}
    if release_file:
        name = os.path.basename(release_file)
        lines.append("#url2=%s%s" % (base, urllib.parse.quote(name)))
        files[RELEASE_DIR + name] = Resource(path=os.path.abspath(release_file),
                                             mtime=os.path.getmtime(release_file))
    lines += ["#message={Quillmark 1.1 is ready to download.", "It brings the release notes as a file.}", ""]
    info = "\r\n".join(lines).encode("ascii")
    # Signed with the demo key, which the program's description trusts.
    info, signature = sign_info(info, lambda path: files.get(path), "demo")
    files[INFO_PATH] = Resource(data=info)
    files[INFO_PATH + ".sig"] = Resource(data=signature)
    return files


def hash_lines(info, find):
    """The info file with the hash and size of every "#urlN" file that find
    knows added after its line (older such lines dropped), as
    tools/sign-release hash writes them."""
    out = []
    for line in info.split(b"\r\n"):
        if re.match(rb"(?i)#(sha256|size)[0-9]*=", line):
            continue
        out.append(line)
        match = re.match(rb"(?i)#url([0-9]*)=([^=\r\n]*)", line)
        if not match:
            continue
        path = urllib.parse.unquote(urllib.parse.urlsplit(match.group(2).decode("latin-1")).path)
        resource = find(path)
        if resource is None:
            continue
        data = resource.read(0, resource.size)
        number = match.group(1)
        out.append(b"#sha256" + number + b"=" + hashlib.sha256(data).hexdigest().encode("ascii"))
        out.append(b"#size" + number + b"=" + str(len(data)).encode("ascii"))
    return b"\r\n".join(out)


def sign_info(info, find, key_name):
    """(info with its files' hashes, its signature file) signed with the demo
    key key_name by the publisher's tool."""
    info = hash_lines(info, find)
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "info")
        with open(path, "wb") as f:
            f.write(info)
        subprocess.run([SIGN_TOOL, "sign", path, os.path.join(HERE, "keys", key_name + ".pem")], check=True)
        with open(path + ".sig", "rb") as f:
            return info, f.read()


def write_port_file(path, port):
    write_atomically(path, "%d\n" % port)


def write_atomically(path, text):
    temp = path + ".tmp"
    with open(temp, "w") as f:
        f.write(text)
    os.replace(temp, path)


def main(argv):
    parser = argparse.ArgumentParser(description="Local update server for tests.")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--port-file")
    parser.add_argument("--root")
    parser.add_argument("--demo", action="store_true")
    parser.add_argument("--demo-host", default="updates.quillmark.example")
    parser.add_argument("--demo-release")
    parser.add_argument("--user", default="quill")
    parser.add_argument("--password", default="mark")
    parser.add_argument("--lifetime", type=float, default=0)
    parser.add_argument("--log")
    parser.add_argument("--tls", action="append", default=[], metavar="NAME:CERT:KEY")
    parser.add_argument("--tls-ports")
    args = parser.parse_args(argv)

    if args.host not in ("127.0.0.1", "localhost", "::1"):
        parser.error("the test server listens on the loopback address only")
    for arg in args.tls:
        if len(arg.split(":", 2)) != 3:
            parser.error("--tls: NAME:CERT:KEY expected, not %s" % arg)
    if args.demo_release and not os.path.isfile(args.demo_release):
        parser.error("--demo-release: no such file: %s" % args.demo_release)
    log_file = open(args.log, "a", encoding="utf-8") if args.log else sys.stderr
    server = UpdateServer((args.host, args.port), args.root, args.user, args.password, log_file)
    if args.demo:
        server.virtual.update(demo_files(args.demo_host, args.demo_release))
        server.publisher = "demo"
    port = server.server_address[1]
    listeners = start_tls_listeners(args.host, args.tls, server)
    for name, listener in listeners:
        print("update-server %s listening on https://%s:%d" % (name, args.host, listener.server_address[1]),
              flush=True)
    if args.tls_ports:
        write_atomically(args.tls_ports, "".join("%s=%d\n" % (name, listener.server_address[1])
                                                 for name, listener in listeners))
    if args.port_file:
        write_port_file(args.port_file, port)
    print("update-server listening on %s:%d" % (args.host, port), flush=True)
    if args.lifetime > 0:
        timer = threading.Timer(args.lifetime, server.shutdown)
        timer.daemon = True
        timer.start()
    try:
        server.serve_forever(poll_interval=0.2)
    except KeyboardInterrupt:
        pass
    finally:
        for _, listener in listeners:
            listener.shutdown()
            listener.server_close()
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
