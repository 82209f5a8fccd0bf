#!/usr/bin/env python3
"""The sample quote server: made-up quotes on loopback, for the demo and the tests.

    quote_server.py --port N [--mode M[,M2...]] [--log FILE] [--max-seconds S]

GET /q?s=SYMBOLS&d=t&o=t answers one quote page: a section for each known
symbol of the sample table (matched ignoring case, in the order asked),
none for an unknown one, and the page ends in "</html>".

--mode picks how the answer is sent.  A list of modes applies to successive
requests, the last one repeating, so "stall,normal" stalls the first request
and serves every later one normally:

  normal    the page, with Content-Length
  big       the page padded with comments to well over 64 KiB, the sections
            spread through it, the last one far past the first 64 KiB
  short     the page cut before its closing marks (no "</body>", "</html>")
  error500  a 500 status with an HTML error page
  chunked   the page in several chunks of Transfer-Encoding: chunked
  hangup    the request is read, then the connection closed with no reply
  drip      the whole response one byte at a time, each flushed on its own
  stall     headers promising the page, then nothing until the client hangs
            up or --stall-seconds pass
  overcap   6 MiB of body, with no length given: the page's first section
            and "</html>", then filler, then the other sections past 4 MiB
  midclose  Content-Length for the whole page, connection closed mid-body
  garbage   bytes that are not HTTP instead of a response
  utf8      the page, with Content-Type text/html; charset=utf-8
  cp1252    the page, with Content-Type text/html; charset=windows-1252
  symbols   the page, and each request's log line also holds the symbols
            of its s value as Python's query parser reads them

Two more modes show what a client's HTTP stack does with answers that a
browser on Windows copes with, rather than serve a test:

  redirect  a 302 back to the same URL, each on a connection of its own,
            until --stall-seconds have passed since the first; then the page
  overlong  a Content-Length that ends the body after the first section and
            the closing marks, the other sections after them in the same
            write as the headers; then the connection is held open until
            the client hangs up or --stall-seconds pass

Pages for the end-to-end benchmark (tools/press-bench), sent like normal.
They carry a short section for every symbol asked (known or not, the first
ten), or many sections for the first symbol:

  ten100k   ten sections spread through about 100 KB of filler
  ten1m     ten sections spread through 1 MiB
  ten4m7    ten sections and the closing marks within the first 4 MiB,
            then filler to 4.7 MB in all
  rows1000  1,000 sections for the first symbol, about 200 KB
  rows5000  5,000 sections for the first symbol, about 1 MB

And two pages at the edge of the 4 MiB a client keeps, each with the usual
sections, then filler, then "</html>" and 64 KiB more filler:

  limitkept the "</html>" ends with the page's 4 MiB-th byte
  limitcut  the "</html>" ends one byte later

--log FILE appends one JSON line per request: its path, User-Agent and
Cookie (null when absent); in the symbols mode also its symbols, each
byte as the character of that code in Latin-1.  The server binds 127.0.0.1 only, prints
nothing, and ends by itself after --max-seconds.
"""

import argparse
import functools
import json
import select
import socket
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

MODES = ("normal", "big", "short", "error500", "chunked", "hangup", "drip",
         "stall", "overcap", "midclose", "garbage", "redirect", "overlong",
         "utf8", "cp1252", "symbols")
# The Content-Type of a page; a mode not named here sends "text/html".
CONTENT_TYPES = {"utf8": "text/html; charset=utf-8", "cp1252": "text/html; charset=windows-1252"}
BENCH_MODES = ("ten100k", "ten1m", "ten4m7", "rows1000", "rows5000", "limitkept", "limitcut")

def utf8(name):
    """A name's UTF-8 bytes, held (as every page text here is, until it is
    sent) as the Latin-1 characters of those bytes."""
    return name.encode("utf-8").decode("latin-1")


def cp1252(name):
    """A name's Windows-1252 bytes, held as the Latin-1 characters of them."""
    return name.encode("cp1252").decode("latin-1")


# The short rows of the quotes whose names are not ASCII.
EIGHT_BIT_ROWS = [("Last Trade:", "<b>41.20</b>"), ("Trade Time:", "Dec 18")]

# Sample quotes, keyed by symbol in upper case.  Every name, figure and
# exchange is made up.  Each entry: exchange, name, then the label rows in
# page order.  The stocks carry every label a quote section can have.
SAMPLE_QUOTES = {
    "IBM": ("NYSE", "IRONBRIDGE BUSINESS MACH", [
        ("Last Trade:", "<b>84.50</b>"),
        ("Trade Time:", "4:01PM"),
        ("Change:", "<font color=red>0.27 (0.32%)</font>"),
        ("Prev Close:", "84.77"),
        ("Open:", "84.70"),
        ("Day's Range:", "84.12 - 84.95"),
        ("52wk Range:", "71.85 - 99.10"),
        ("Volume:", "5,012,300"),
        ("P/E (ttm):", "17.32"),
        ("Div &amp; Yield:", "0.72 (0.85%)"),
    ]),
    "JAVLX": ("MUTF", "JAVELIN LARGE CAP VALUE FD", [
        ("Net Asset Value:", "<b>27.14</b>"),
        ("Trade Time:", "Dec 18"),
        ("Change:", "<font color=green>0.08 (0.30%)</font>"),
        ("Prev Close:", "27.06"),
        ("52wk Range:", "22.41 - 28.03"),
        ("Div &amp; Yield:", "0.41 (1.51%)"),
    ]),
    "ACME": ("NASDAQ", "ACME TOOL CO", [
        ("Last Trade:", "<b>12.375</b>"),
        ("Trade Time:", "3:59PM"),
        ("Change:", "<font color=green>0.125 (1.02%)</font>"),
        ("Prev Close:", "12.25"),
        ("Open:", "12.30"),
        ("Day's Range:", "12.20 - 12.50"),
        ("52wk Range:", "9.75 - 15.10"),
        ("Volume:", "1,204,700"),
        ("P/E (ttm):", "22.10"),
        ("Div &amp; Yield:", "N/A (N/A)"),
    ]),
    # Prices quoted in fractions of a dollar.
    "BRKT": ("AMEX", "BRACKETT HARDWARE INC", [
        ("Last Trade:", "<b>5 1/4</b>"),
        ("Trade Time:", "11:42AM"),
        ("Change:", "<font color=green>1/8</font>"),
        ("Prev Close:", "5 1/8"),
        ("Open:", "5 1/8"),
        ("Day's Range:", "5 1/8 - 5 3/8"),
        ("52wk Range:", "3 7/8 - 8 1/2"),
        ("Volume:", "412,900"),
        ("P/E (ttm):", "N/A"),
        ("Div &amp; Yield:", "N/A (N/A)"),
    ]),
    "^TWI": ("INDEX", "TICKWELL INDUSTRIAL AVERAGE", [
        ("Index Value:", "<b>10,453.92</b>"),
        ("Trade Time:", "4:30PM"),
        ("Change:", "<font color=green>38.17 (0.37%)</font>"),
        ("Prev Close:", "10,415.75"),
        ("Open:", "10,416.02"),
        ("Day's Range:", "10,398.11 - 10,470.55"),
        ("52wk Range:", "9,614.20 - 11,350.05"),
    ]),
    "ZEPH": ("NYSE", "ZEPHYR AIRWAYS CORP", [
        ("Last Trade:", "<b>31.06</b>"),
        ("Trade Time:", "10:05AM"),
        ("Change:", "<font color=red>1.44 (4.43%)</font>"),
        ("Prev Close:", "32.50"),
        ("Open:", "32.40"),
        ("Day's Range:", "30.95 - 32.55"),
        ("52wk Range:", "18.20 - 36.75"),
        ("Volume:", "8,730,100"),
        ("P/E (ttm):", "9.85"),
        ("Div &amp; Yield:", "0.20 (0.64%)"),
    ]),
    # Names in UTF-8, the second 32 bytes long, so that a client that keeps
    # 29 bytes of a name cuts it inside its last 8-bit character.
    "LEMN": ("PAR", utf8("LÉMAN ALPINE S.A."), EIGHT_BIT_ROWS),
    "FORG": ("PAR", utf8("SOCIÉTÉ DES FORGES DE L'ISÈRE"), EIGHT_BIT_ROWS),
    # Names in Windows-1252: the first ends in the byte 0xC9, the second's
    # bytes happen to read as UTF-8 too.
    "BRPR": ("PAR", cp1252("BRASSERIE DU PRÉ"), EIGHT_BIT_ROWS),
    "CAFE": ("PAR", cp1252("CAFÉ® SHOPS"), EIGHT_BIT_ROWS),
}

PAGE_HEAD = (
    "<html><head><title>Quotes</title></head>\n"
    "<body bgcolor=white>\n"
    "<table width=\"100%\"><tr><td class=h><b>Sample quotes</b> (made up, delayed 20 minutes)</td></tr></table>\n"
)
PAGE_FOOT = "<p>All quotes on this page are made up for testing.</p>\n"
PAGE_CLOSE = "</body></html>\n"

# big: a comment block ahead of each section and of the footer; with 36 KiB
# each, even one section sits past the first 32 KiB and the page passes 64 KiB.
BIG_PAD_BYTES = 36 * 1024
# overcap: the body's total size, 6 MiB, half as much again as the 4 MiB a
# client may be expected to keep.
OVERCAP_BYTES = 6 * 1024 * 1024
CHUNK_COUNT = 7           # chunked: pieces of the page, of uneven sizes
GARBAGE_BYTES = 4096


def requested_symbols(query):
    """The symbols of the s parameter, in order, as Python's query parser
    reads it ('+' turned into a blank, escapes decoded, each byte one
    Latin-1 character), split at the blanks."""
    fields = urllib.parse.parse_qs(query, keep_blank_values=True, encoding="latin-1")
    raw = fields.get("s", [""])[0]
    return [piece for piece in raw.split(" ") if piece]


def quote_section(symbol):
    """One symbol's section: the hidden input that opens it, the name row,
    the label rows, and the "More on" link that closes it."""
    exchange, name, rows = SAMPLE_QUOTES[symbol]
    lines = [
        '<input type="hidden" name="s" value="%s">' % symbol,
        '<table border=0 cellpadding=2 cellspacing=0 width="100%">',
        "<tr><td>&nbsp;<b>%s</b> (%s:%s)</td></tr>" % (name, exchange, symbol),
    ]
    for label, value in rows:
        lines.append("<tr><td class=l>%s</td><td class=v>%s</td></tr>" % (label, value))
    lines.append("</table>")
    lines.append('<b><a href="/q?s=%s">More on %s...</a></b>' % (symbol, symbol))
    return "\n".join(lines) + "\n"


def known_sections(symbols):
    """The sections for the known symbols among those asked, each once."""
    seen = []
    for symbol in symbols:
        key = symbol.upper()
        if key in SAMPLE_QUOTES and key not in seen:
            seen.append(key)
    return [quote_section(key) for key in seen]


def padding(size):
    """A comment block of about size bytes that holds no page marker."""
    line = "<!-- " + "filler " * 10 + "-->\n"
    return line * (size // len(line) + 1)


def quote_page(symbols, mode):
    """The page text for a request, as bytes, laid out for the mode."""
    sections = known_sections(symbols)
    if mode == "big":
        body = "".join(padding(BIG_PAD_BYTES) + s for s in sections) + padding(BIG_PAD_BYTES)
        return (PAGE_HEAD + body + PAGE_FOOT + PAGE_CLOSE).encode("latin-1")
    if mode == "overcap":
        first, rest = sections[:1], sections[1:]
        head = PAGE_HEAD + "".join(first) + "</html>\n"
        tail = "".join(rest) + PAGE_FOOT + PAGE_CLOSE
        room = OVERCAP_BYTES - len(head) - len(tail)
        return (head + padding(room)[:room] + tail).encode("latin-1")
    page = PAGE_HEAD + "".join(sections) + PAGE_FOOT
    if mode == "short":
        return page.encode("latin-1")
    return (page + PAGE_CLOSE).encode("latin-1")


ERROR_PAGE = (b"<html><head><title>500 Internal Server Error</title></head>\n"
              b"<body><h1>Internal Server Error</h1><p>The quote service is not available.</p>"
              b"</body></html>\n")
NOT_FOUND_PAGE = b"<html><body><h1>Not Found</h1></body></html>\n"


def garbage():
    """Bytes that no HTTP parser can take for a status line: NULs, control
    and high bytes, and never a '<', so no page marker either."""
    return bytes((i * 37 + 11) % 256 for i in range(GARBAGE_BYTES)).replace(b"<", b"\x00")


# -- pages for the end-to-end benchmark ------------------------------------

# The size of each kind of page, and how many sections it carries.  The
# 4.7 MB page keeps its sections and closing marks within the first 4 MiB,
# which is all a client may be expected to keep of it.
BENCH_TEN_BYTES = {"ten100k": 100 * 1000, "ten1m": 1024 * 1024, "ten4m7": 4 * 1024 * 1024 - 4096}
BENCH_TAIL_BYTES = {"ten4m7": 4700 * 1000 - (4 * 1024 * 1024 - 4096)}
BENCH_ROWS = {"rows1000": 1000, "rows5000": 5000}
BENCH_SYMBOLS_MAX = 10   # a reader looks for no more
# limitkept and limitcut: where their "</html>" ends, and what follows it.
LIMIT_BYTES = 4 * 1024 * 1024
LIMIT_END = {"limitkept": LIMIT_BYTES, "limitcut": LIMIT_BYTES + 1}
LIMIT_TAIL_BYTES = 64 * 1024


def bench_section(symbol, number):
    """A short section (about 210 bytes): the name row and a price row,
    with a name and a price of its own for each number."""
    return ('<input type="hidden" name="s" value="%s">\n'
            "<tr><td>&nbsp;<b>BENCH %s %04d</b> (NYSE:%s)</td></tr>\n"
            "<tr><td class=l>Last Trade:</td><td class=v><b>%d.%02d</b></td></tr>\n"
            '<b><a href="/q?s=%s">More on %s...</a></b>\n'
            % (symbol, symbol.upper()[:8], number % 10000, symbol,
               10 + number % 90, number % 100, symbol, symbol))


def bench_spread(sections, size):
    """The sections spread evenly through filler, the page about size bytes
    up to and including its closing marks."""
    room = max(0, size - len(PAGE_HEAD) - len(PAGE_FOOT) - len(PAGE_CLOSE) - sum(map(len, sections)))
    gap = padding(room // (len(sections) + 1))[:room // (len(sections) + 1)]
    return PAGE_HEAD + gap + gap.join(sections) + gap + PAGE_FOOT + PAGE_CLOSE


@functools.lru_cache(maxsize=16)
def bench_page(mode, symbols):
    """The page of a benchmark mode for a tuple of symbols, as bytes; made
    once, so that the server's own work does not show in the timings."""
    symbols = symbols[:BENCH_SYMBOLS_MAX]
    if mode in LIMIT_END:
        head = PAGE_HEAD + "".join(known_sections(symbols)) + PAGE_FOOT
        room = LIMIT_END[mode] - len(head) - len("</html>")
        tail = padding(LIMIT_TAIL_BYTES)[:LIMIT_TAIL_BYTES]
        return (head + padding(room)[:room] + "</html>" + tail).encode("latin-1")
    if mode in BENCH_ROWS:
        first = symbols[:1] or ("IBM",)
        sections = [bench_section(first[0], i) for i in range(BENCH_ROWS[mode])]
        return (PAGE_HEAD + "".join(sections) + PAGE_FOOT + PAGE_CLOSE).encode("latin-1")
    sections = [bench_section(symbol, i) for i, symbol in enumerate(symbols)]
    page = bench_spread(sections, BENCH_TEN_BYTES[mode])
    tail = BENCH_TAIL_BYTES.get(mode, 0)
    return (page + padding(tail)[:tail]).encode("latin-1")


class QuoteHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "SampleQuotes/1.0"

    def log_message(self, format, *args):   # quiet: the JSON log says enough
        pass

    def do_GET(self):
        mode = self.server.next_mode()
        self.server.log_request_line(self, mode)
        self.content_type = CONTENT_TYPES.get(mode, "text/html")
        self.close_connection = True
        url = urllib.parse.urlsplit(self.path)
        if url.path != "/q":
            self.send_page(404, NOT_FOUND_PAGE)
            self.wfile.write(NOT_FOUND_PAGE)
            return
        if mode in BENCH_MODES:
            self.send_normal(bench_page(mode, tuple(requested_symbols(url.query))))
            return
        page = quote_page(requested_symbols(url.query), mode)
        send = getattr(self, "send_" + mode)
        send(page)

    def hold_until_hangup(self):
        """Waits for the client to hang up (the socket turns readable at
        EOF), or for --stall-seconds."""
        deadline = time.monotonic() + self.server.stall_seconds
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.connection], [], [], 0.5)
            if ready and not self.connection.recv(4096):
                return

    # -- one method per mode; each gets the page laid out for it ----------

    def send_page(self, status, page):
        """The status and headers for a page of this length (not the page)."""
        self.send_response(status)
        self.send_header("Content-Type", self.content_type)
        self.send_header("Content-Length", str(len(page)))
        # A lasting cookie, and leave to keep the page an hour: a client that
        # took the cookie would send it back, and one that kept the page
        # would answer the next request itself.
        self.send_header("Set-Cookie", "visitor=sample42; expires=Fri, 31 Dec 2049 23:59:59 GMT; path=/")
        self.send_header("Cache-Control", "max-age=3600")
        self.send_header("Connection", "close")
        self.end_headers()

    def send_normal(self, page):
        self.send_page(200, page)
        self.wfile.write(page)

    send_big = send_normal
    send_short = send_normal
    send_utf8 = send_normal
    send_cp1252 = send_normal
    send_symbols = send_normal

    def send_error500(self, page):
        self.send_page(500, ERROR_PAGE)
        self.wfile.write(ERROR_PAGE)

    def send_chunked(self, page):
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Transfer-Encoding", "chunked")
        self.send_header("Connection", "close")
        self.end_headers()
        cuts = [len(page) * k * k // (CHUNK_COUNT * CHUNK_COUNT) for k in range(CHUNK_COUNT + 1)]
        for start, end in zip(cuts, cuts[1:]):
            if end > start:
                self.wfile.write(b"%x\r\n" % (end - start) + page[start:end] + b"\r\n")
                self.wfile.flush()
        self.wfile.write(b"0\r\n\r\n")

    def send_hangup(self, page):
        pass

    def send_drip(self, page):
        self.connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        head = (b"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: %d\r\n"
                b"Connection: close\r\n\r\n" % len(page))
        for byte in head + page:
            self.connection.sendall(bytes((byte,)))
            time.sleep(self.server.drip_delay)

    def send_stall(self, page):
        self.send_page(200, page)
        self.wfile.flush()
        self.hold_until_hangup()

    def send_overcap(self, page):
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Connection", "close")   # no length: the body ends when the server hangs up
        self.end_headers()
        step = 64 * 1024
        for start in range(0, len(page), step):
            self.wfile.write(page[start:start + step])

    def send_midclose(self, page):
        self.send_page(200, page)
        cut = page.find(b"More on")   # inside the first section, before every closing mark
        if cut < 0:
            cut = len(page) // 2
        self.wfile.write(page[:cut])
        self.wfile.flush()

    def send_garbage(self, page):
        self.wfile.write(garbage())

    # -- the modes that measure a client rather than serve a test ----------

    def send_redirect(self, page):
        with self.server.lock:
            if not hasattr(self.server, "redirects_began"):
                self.server.redirects_began = time.monotonic()
            began = self.server.redirects_began
        if time.monotonic() - began >= self.server.stall_seconds:
            self.send_normal(page)
            return
        self.send_response(302)
        self.send_header("Location", "http://%s%s" % (self.headers.get("Host", ""), self.path))
        self.send_header("Content-Length", "0")
        self.send_header("Connection", "close")
        self.end_headers()

    def send_overlong(self, page):
        second = page.find(b'<input type="hidden"', page.find(b'<input type="hidden"') + 1)
        if second < 0:
            second = len(page)
        body = page[:second] + PAGE_CLOSE.encode("latin-1")
        head = (b"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: %d\r\n"
                b"Connection: close\r\n\r\n" % len(body))
        self.connection.sendall(head + body + page[second:])
        self.hold_until_hangup()


class QuoteServer(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, port, modes, log_path, stall_seconds, drip_delay):
        super().__init__(("127.0.0.1", port), QuoteHandler)
        self.modes = modes
        self.requests_seen = 0
        self.log_path = log_path
        self.stall_seconds = stall_seconds
        self.drip_delay = drip_delay
        self.lock = threading.Lock()

    def next_mode(self):
        with self.lock:
            mode = self.modes[min(self.requests_seen, len(self.modes) - 1)]
            self.requests_seen += 1
            return mode

    def log_request_line(self, handler, mode):
        if not self.log_path:
            return
        entry = {
            "path": handler.path,
            "agent": handler.headers.get("User-Agent"),
            "cookie": handler.headers.get("Cookie"),
        }
        if mode == "symbols":
            entry["symbols"] = requested_symbols(urllib.parse.urlsplit(handler.path).query)
        with self.lock, open(self.log_path, "a", encoding="utf-8") as log:
            log.write(json.dumps(entry) + "\n")

    def handle_error(self, request, client_address):
        # A client that hangs up mid-answer is one of the cases under test.
        if not isinstance(sys.exc_info()[1], OSError):
            super().handle_error(request, client_address)


def parse_modes(text):
    modes = text.split(",")
    for mode in modes:
        if mode not in MODES + BENCH_MODES:
            raise argparse.ArgumentTypeError("unknown mode %r (one of %s)" % (mode, ", ".join(MODES + BENCH_MODES)))
    return modes


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--mode", type=parse_modes, default=["normal"])
    parser.add_argument("--log", help="append one JSON line per request here")
    parser.add_argument("--max-seconds", type=float, default=3600, help="end after this long (default 3600)")
    parser.add_argument("--stall-seconds", type=float, default=60, help="stall, redirect, overlong: longest hold (default 60)")
    parser.add_argument("--drip-delay", type=float, default=0.0005, help="drip: seconds between bytes")
    args = parser.parse_args()

    try:
        server = QuoteServer(args.port, args.mode, args.log, args.stall_seconds, args.drip_delay)
    except OSError as error:
        sys.exit("quote_server: cannot listen on 127.0.0.1:%d: %s" % (args.port, error.strerror))
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        time.sleep(args.max_seconds)
    except KeyboardInterrupt:
        pass
    server.shutdown()
    server.server_close()


if __name__ == "__main__":
    main()
