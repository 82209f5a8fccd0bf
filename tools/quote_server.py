#!/usr/bin/env python3
"""The sample quote server: made-up quotes on loopback, for the demo and the tests.

    quote_server.py --port N [--mode M[,M2...]] [--log FILE] [--max-seconds S]
                    [--stall-seconds S] [--drip-delay S] [--tls CERT KEY]
                    [--other-port N]

GET /q?s=SYMBOLS&d=t&o=t answers one quote page: a section for each known
symbol of the sample table (matched ignoring case, in the order asked),
none for an unknown one, and the page ends in "</html>".

--mode picks how the answer is sent.  A list of modes applies to successive
requests, the last one repeating, so "stall,normal" stalls the first request
and serves every later one normally.  --help lists the symbols (from
SAMPLE_QUOTES) and the modes (from MODES, the one table of them: a mode's
page layout, how it is sent and what it is for).

--log FILE appends one JSON line per request: its path, User-Agent and
Cookie (null when absent); in the symbols mode also its symbols, each
byte as the character of that code in Latin-1.  The server binds
127.0.0.1 only, prints nothing, and ends by itself after --max-seconds.

--tls CERT KEY answers over HTTPS with that certificate (PEM, with its
chain if any) and key, through Python's ssl module, and also answers plain
HTTP on a port the system picks, where the tohttp mode redirects
(tools/make-test-certs makes certificates for localhost and 127.0.0.1).
--other-port N also answers on 127.0.0.1:N as on --port (over HTTPS with
--tls), where the toother mode redirects.  Every listener answers in the
next of the one list of modes, and the log line of a request to any but
--port names its listener ("listener": "SCHEME://127.0.0.1:PORT").
"""

import argparse
import collections
import functools
import json
import os
import re
import select
import socket
import ssl
import sys
import textwrap
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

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

MIB = 1024 * 1024


def program_constant(header, name):
    """A number the program names once, read from its home: "NAME = 4 * 1024"
    or "#define NAME (4 * 1024)" in the header (a path from the
    repository's root), factors multiplied."""
    path = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), header)
    with open(path, encoding="utf-8") as text:
        found = re.search(r"(?:\b%s\s*=|#define\s+%s)\s*\(?([0-9 *]+)" % (name, name), text.read())
    return functools.reduce(lambda a, b: a * b, (int(f) for f in found.group(1).split("*")))


# The 4 MiB a client may be expected to keep of a page: the download's.
PAGE_LIMIT = program_constant("download/download.h", "PAGE_LIMIT")
# How much matched-section text the reader reads of one page at most.
PAGE_SCAN_BUDGET = program_constant("reader/reader.h", "PAGE_SCAN_BUDGET")

# A quote section's opening and closing markup, each with the symbol: the
# hidden input that opens it and the "More on" link that closes it.
SECTION_OPEN = '<input type="hidden" name="s" value="%s">'
SECTION_CLOSE = '<b><a href="/q?s=%s">More on %s...</a></b>'
SECTION_OPEN_MARK = SECTION_OPEN[:SECTION_OPEN.index(" name=")].encode("latin-1")   # '<input type="hidden"'
SECTION_CLOSE_MARK = b"More on"

# The paths a quote page is served at: the program's, and the one the moved
# modes send a request to.
QUOTE_PATH = "/q"
MOVED_PATH = "/moved/q"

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
# overcap: the body's total size, 6 MiB, half as much again as PAGE_LIMIT.
OVERCAP_BYTES = PAGE_LIMIT * 3 // 2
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
        SECTION_OPEN % symbol,
        '<table border=0 cellpadding=2 cellspacing=0 width="100%">',
        "<tr><td>&nbsp;<b>%s</b> (%s:%s)</td></tr>" % (name, exchange, symbol),
    ]
    for label, value in rows:
        lines.append("<tr><td class=l>%s</td><td class=v>%s</td></tr>" % (label, value))
    lines.append("</table>")
    lines.append(SECTION_CLOSE % (symbol, symbol))
    return "\n".join(lines) + "\n"


def known_sections(symbols):
    """The sections for the known symbols among those asked, each once."""
    seen = []
    for symbol in symbols:
        key = symbol.upper()
        if key in SAMPLE_QUOTES and key not in seen:
            seen.append(key)
    return [quote_section(key) for key in seen]


def open_section(symbol):
    """The symbol's section without the link that closes it: it runs on to
    the next section's close."""
    return quote_section(symbol).replace(SECTION_CLOSE % (symbol, symbol), "")


def padding(size):
    """A comment block of about size bytes that holds no page marker."""
    line = "<!-- " + "filler " * 10 + "-->\n"
    return line * (size // len(line) + 1)


# -- page layouts: each takes the tuple of symbols asked and gives bytes --

def whole_page(symbols):
    """The page: its head, the known symbols' sections, the footer and the
    closing marks."""
    return (PAGE_HEAD + "".join(known_sections(symbols)) + PAGE_FOOT + PAGE_CLOSE).encode("latin-1")


def short_page(symbols):
    """The page cut before its closing marks."""
    return (PAGE_HEAD + "".join(known_sections(symbols)) + PAGE_FOOT).encode("latin-1")


def big_page(symbols):
    """The page with a comment block ahead of each section and the footer."""
    body = "".join(padding(BIG_PAD_BYTES) + s for s in known_sections(symbols)) + padding(BIG_PAD_BYTES)
    return (PAGE_HEAD + body + PAGE_FOOT + PAGE_CLOSE).encode("latin-1")


def overcap_page(symbols):
    """OVERCAP_BYTES in all: the first section and "</html>", filler, then
    the other sections past 4 MiB."""
    sections = known_sections(symbols)
    head = PAGE_HEAD + "".join(sections[:1]) + "</html>\n"
    tail = "".join(sections[1:]) + PAGE_FOOT + PAGE_CLOSE
    room = OVERCAP_BYTES - len(head) - len(tail)
    return (head + padding(room)[:room] + tail).encode("latin-1")


def overbudget_page(symbols):
    """The first two known symbols' sections opened one after the other and
    both closed by the second's close, past filler of more than half the
    page scan's budget: so the two sections add up to more than the budget
    on a page well within the page limit.  The plain page when fewer than
    two known symbols are asked."""
    known = [key for key in dict.fromkeys(symbol.upper() for symbol in symbols) if key in SAMPLE_QUOTES]
    if len(known) < 2:
        return whole_page(symbols)
    reach = PAGE_SCAN_BUDGET // 2 + 64 * 1024
    body = open_section(known[0]) + open_section(known[1]) + padding(reach)[:reach]
    body += SECTION_CLOSE % (known[1], known[1]) + "\n"
    return (PAGE_HEAD + body + PAGE_FOOT + PAGE_CLOSE).encode("latin-1")


ERROR_PAGE = (b"<html><head><title>500 Internal Server Error</title></head>\n"
              b"<body><h1>Internal Server Error</h1><p>The quote service is not available.</p>"
              b"</body></html>\n")
NOT_FOUND_PAGE = b"<html><body><h1>Not Found</h1></body></html>\n"


def garbage():
    """Bytes that no HTTP parser can take for a status line: NULs, control
    and high bytes, and never a '<', so no page marker either."""
    return bytes((i * 37 + 11) % 256 for i in range(GARBAGE_BYTES)).replace(b"<", b"\x00")


# -- pages for the end-to-end benchmark ------------------------------------

# A reader looks for no more symbols than the program's ten.
BENCH_SYMBOLS_MAX = program_constant("reader/reader.h", "SYMBOLS_LOOKED_FOR_MAX")
# What the benchmark types for a page of the bench modes (their bench
# field, which tools/press-bench reads): that many symbols, or the one
# whose sections a rows page repeats; and what the page is, in short.
BenchPage = collections.namedtuple("BenchPage", "symbols label")
BENCH_TEN_SYMBOLS = "IBM JAVLX ACME BRKT ZEPH AAA BBB CCC DDD EEE"
# limitkept and limitcut: what follows the page's "</html>".
LIMIT_TAIL_BYTES = 64 * 1024


def bench_section(symbol, number):
    """A short section (about 210 bytes): the name row and a price row,
    with a name and a price of its own for each number."""
    return (SECTION_OPEN % symbol + "\n"
            + "<tr><td>&nbsp;<b>BENCH %s %04d</b> (NYSE:%s)</td></tr>\n" % (symbol.upper()[:8], number % 10000, symbol)
            + "<tr><td class=l>Last Trade:</td><td class=v><b>%d.%02d</b></td></tr>\n"
            % (10 + number % 90, number % 100)
            + SECTION_CLOSE % (symbol, symbol) + "\n")


def bench_spread(sections, size):
    """The sections spread evenly through filler, the page about size bytes
    up to and including its closing marks."""
    room = max(0, size - len(PAGE_HEAD) - len(PAGE_FOOT) - len(PAGE_CLOSE) - sum(map(len, sections)))
    gap = padding(room // (len(sections) + 1))[:room // (len(sections) + 1)]
    return PAGE_HEAD + gap + gap.join(sections) + gap + PAGE_FOOT + PAGE_CLOSE


# The benchmark pages are made once for each request's symbols, so that the
# server's own work does not show in the timings.

@functools.lru_cache(maxsize=16)
def ten_page(spread_bytes, total_bytes, symbols):
    """A short section for each of the first ten symbols, spread through
    spread_bytes up to the closing marks; then filler up to total_bytes
    (none when total_bytes is 0)."""
    sections = [bench_section(symbol, i) for i, symbol in enumerate(symbols[:BENCH_SYMBOLS_MAX])]
    tail = total_bytes - spread_bytes if total_bytes else 0
    return (bench_spread(sections, spread_bytes) + padding(tail)[:tail]).encode("latin-1")


@functools.lru_cache(maxsize=16)
def rows_page(count, symbols):
    """count short sections, all for the first symbol asked (IBM when none)."""
    first = symbols[:1] or ("IBM",)
    sections = [bench_section(first[0], i) for i in range(count)]
    return (PAGE_HEAD + "".join(sections) + PAGE_FOOT + PAGE_CLOSE).encode("latin-1")


@functools.lru_cache(maxsize=16)
def limit_page(html_end, symbols):
    """The usual sections, filler, then a "</html>" that ends with byte
    html_end of the page, and LIMIT_TAIL_BYTES of filler after it."""
    head = PAGE_HEAD + "".join(known_sections(symbols[:BENCH_SYMBOLS_MAX])) + PAGE_FOOT
    room = html_end - len(head) - len("</html>")
    tail = padding(LIMIT_TAIL_BYTES)[:LIMIT_TAIL_BYTES]
    return (head + padding(room)[:room] + "</html>" + tail).encode("latin-1")


def raw_head(length):
    """The status line and headers of a page of length bytes, as the bytes
    on the wire, for the modes that write them themselves (byte by byte,
    or in one write with the body)."""
    return (b"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: %d\r\n"
            b"Connection: close\r\n\r\n" % length)


class QuoteHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "SampleQuotes/1.0"

    def log_message(self, format, *args):   # quiet: the JSON log says enough
        pass

    def do_GET(self):
        mode = MODE_BY_NAME[self.server.next_mode()]
        self.server.log_request_line(self, mode)
        self.content_type = mode.content_type
        self.close_connection = True
        url = urllib.parse.urlsplit(self.path)
        if url.path not in (QUOTE_PATH, MOVED_PATH):
            self.send_page(404, NOT_FOUND_PAGE)
            self.wfile.write(NOT_FOUND_PAGE)
            return
        mode.send(self, mode.page(tuple(requested_symbols(url.query))))

    def hold_until_hangup(self):
        """Waits for the client to hang up (the socket turns readable at
        EOF), or for --stall-seconds."""
        deadline = time.monotonic() + self.server.stall_seconds
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.connection], [], [], 0.5)
            if ready and not self.connection.recv(4096):
                return

    # -- how a page is sent, named by the modes in MODES ------------------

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
        for byte in raw_head(len(page)) + page:
            self.connection.sendall(bytes((byte,)))
            time.sleep(self.server.drip_delay)

    def send_slow(self, page):
        time.sleep(self.server.stall_seconds)
        self.send_normal(page)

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
        cut = page.find(SECTION_CLOSE_MARK)   # inside the first section, before every closing mark
        if cut < 0:
            cut = len(page) // 2
        self.wfile.write(page[:cut])
        self.wfile.flush()

    def send_garbage(self, page):
        self.wfile.write(garbage())

    # -- redirects: a 302 with no body, to where the mode says ------------

    def send_found(self, location):
        self.send_response(302)
        self.send_header("Location", location)
        self.send_header("Content-Length", "0")
        self.send_header("Connection", "close")
        self.end_headers()

    def host_name(self):
        """The host the client asked for, without its port."""
        return self.headers.get("Host", "").rsplit(":", 1)[0]

    def send_tohttp(self, page):
        plain = self.server.main.plain_twin or self.server.main
        self.send_found("http://%s:%d%s" % (self.host_name(), plain.server_address[1], self.path))

    def send_toother(self, page):
        other = self.server.main.other
        self.send_found("%s://%s:%d%s" % (other.scheme(), self.host_name(), other.server_address[1], self.path))

    def send_moved(self, page):
        query = urllib.parse.urlsplit(self.path).query
        self.send_found("%s://%s%s?%s" % (self.server.scheme(), self.headers.get("Host", ""), MOVED_PATH, query))

    def send_movedrel(self, page):
        query = urllib.parse.urlsplit(self.path).query
        self.send_found("%s?%s" % (MOVED_PATH[1:], query))

    # -- the modes that measure a client rather than serve a test ----------

    def send_redirect(self, page):
        with self.server.lock:
            if not hasattr(self.server, "redirects_began"):
                self.server.redirects_began = time.monotonic()
            began = self.server.redirects_began
        if time.monotonic() - began >= self.server.stall_seconds:
            self.send_normal(page)
            return
        self.send_found("http://%s%s" % (self.headers.get("Host", ""), self.path))

    def send_overlong(self, page):
        second = page.find(SECTION_OPEN_MARK, page.find(SECTION_OPEN_MARK) + 1)
        if second < 0:
            second = len(page)
        body = page[:second] + PAGE_CLOSE.encode("latin-1")
        self.connection.sendall(raw_head(len(body)) + body + page[second:])
        self.hold_until_hangup()


class QuoteServer(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, port, modes, log_path, stall_seconds, drip_delay, tls=None, main=None):
        super().__init__(("127.0.0.1", port), QuoteHandler)
        self.main = main or self  # the listener whose modes, count and lock every listener takes
        self.modes = modes
        self.requests_seen = 0
        self.log_path = log_path
        self.stall_seconds = stall_seconds
        self.drip_delay = drip_delay
        self.lock = main.lock if main else threading.Lock()
        self.tls = tls            # an ssl.SSLContext, or None for plain HTTP
        self.plain_twin = None    # with tls: the plain listener the tohttp mode redirects to
        self.other = None         # with --other-port: the listener the toother mode redirects to

    def beside(self, port, tls):
        """Another listener of this server on port (0: the system picks):
        the same log, and the next of the same modes."""
        return QuoteServer(port, None, self.log_path, self.stall_seconds, self.drip_delay, tls, main=self)

    def scheme(self):
        return "https" if self.tls is not None else "http"

    def get_request(self):
        # The TLS handshake is left to the request's own thread, where a
        # client that refuses the certificate ends only its connection.
        connection, address = super().get_request()
        if self.tls is not None:
            connection = self.tls.wrap_socket(connection, server_side=True, do_handshake_on_connect=False)
        return connection, address

    def next_mode(self):
        main = self.main
        with main.lock:
            mode = main.modes[min(main.requests_seen, len(main.modes) - 1)]
            main.requests_seen += 1
            return mode

    def log_request_line(self, handler, mode):
        if not self.log_path:
            return
        entry = {
            "path": handler.path,
            "agent": handler.headers.get("User-Agent"),
            "cookie": handler.headers.get("Cookie"),
        }
        if mode.logs_symbols:
            entry["symbols"] = requested_symbols(urllib.parse.urlsplit(handler.path).query)
        if self is not self.main:
            entry["listener"] = "%s://127.0.0.1:%d" % (self.scheme(), self.server_address[1])
        with self.lock, open(self.log_path, "a", encoding="utf-8") as log:
            log.write(json.dumps(entry) + "\n")

    def handle_error(self, request, client_address):
        # A client that hangs up mid-answer is one of the cases under test.
        if not isinstance(sys.exc_info()[1], OSError):
            super().handle_error(request, client_address)


# -- the modes: the one list of them ----------------------------------------

# A mode: its name, the heading it is listed under, its page layout (a
# function of the symbols asked), how that page is sent (a QuoteHandler
# method) and what a request gets; then the Content-Type its page is sent
# with, whether its log lines also hold the symbols asked, and for the
# benchmark's pages what the benchmark asks (a BenchPage).  --help, the
# --mode check, do_GET and tools/press-bench all read this table.
Mode = collections.namedtuple("Mode", "name group page send text content_type logs_symbols bench",
                              defaults=("text/html", False, None))
MODES = (
    Mode("normal", "test", whole_page, QuoteHandler.send_normal, "the page, with Content-Length"),
    Mode("big", "test", big_page, QuoteHandler.send_normal,
         "the page padded with comments to well over 64 KiB, the sections spread through it, the last "
         "one far past the first 64 KiB"),
    Mode("short", "test", short_page, QuoteHandler.send_normal,
         'the page cut before its closing marks (no "</body>", "</html>")'),
    Mode("error500", "test", whole_page, QuoteHandler.send_error500, "a 500 status with an HTML error page"),
    Mode("chunked", "test", whole_page, QuoteHandler.send_chunked,
         "the page in %d chunks of Transfer-Encoding: chunked" % CHUNK_COUNT),
    Mode("hangup", "test", whole_page, QuoteHandler.send_hangup,
         "the request is read, then the connection closed with no reply"),
    Mode("drip", "test", whole_page, QuoteHandler.send_drip,
         "the whole response one byte at a time, each flushed on its own"),
    Mode("slow", "test", whole_page, QuoteHandler.send_slow,
         "the page, with Content-Length, after --stall-seconds of silence: an answer slow enough to click "
         "during"),
    Mode("stall", "test", whole_page, QuoteHandler.send_stall,
         "headers promising the page, then nothing until the client hangs up or --stall-seconds pass"),
    Mode("overcap", "test", overcap_page, QuoteHandler.send_overcap,
         '%d MiB of body, with no length given: the page\'s first section and "</html>", then filler, '
         "then the other sections past %d MiB" % (OVERCAP_BYTES // MIB, PAGE_LIMIT // MIB)),
    Mode("overbudget", "test", overbudget_page, QuoteHandler.send_normal,
         "the first two known symbols' sections both closed by the second's, past filler of over half "
         "the page scan's %d MiB budget: together over it, on a page within the limit"
         % (PAGE_SCAN_BUDGET // MIB)),
    Mode("midclose", "test", whole_page, QuoteHandler.send_midclose,
         "Content-Length for the whole page, connection closed mid-body"),
    Mode("garbage", "test", whole_page, QuoteHandler.send_garbage, "bytes that are not HTTP instead of a response"),
    Mode("utf8", "test", whole_page, QuoteHandler.send_normal, "the page, with Content-Type text/html; charset=utf-8",
         content_type="text/html; charset=utf-8"),
    Mode("cp1252", "test", whole_page, QuoteHandler.send_normal,
         "the page, with Content-Type text/html; charset=windows-1252",
         content_type="text/html; charset=windows-1252"),
    Mode("symbols", "test", whole_page, QuoteHandler.send_normal,
         "the page, and each request's log line also holds the symbols of its s value as Python's "
         "query parser reads them", logs_symbols=True),
    Mode("tohttp", "test", whole_page, QuoteHandler.send_tohttp,
         "a 302 to the same path over plain http: with --tls to a plain listener on a port of its own, "
         "without to this server; either answers in the next mode"),
    Mode("toother", "test", whole_page, QuoteHandler.send_toother,
         "a 302 to the same path and host name on --other-port (over https with --tls), which answers "
         "in the next mode"),
    Mode("moved", "test", whole_page, QuoteHandler.send_moved,
         "a 302 to %s with the same query on this server, the Location a whole URL; the next mode "
         "answers there" % MOVED_PATH),
    Mode("movedrel", "test", whole_page, QuoteHandler.send_movedrel,
         "the same, the Location relative to %s: %s?QUERY" % (QUOTE_PATH, MOVED_PATH[1:])),
    Mode("redirect", "client", whole_page, QuoteHandler.send_redirect,
         "a 302 back to the same URL, each on a connection of its own, until --stall-seconds have passed "
         "since the first; then the page"),
    Mode("overlong", "client", whole_page, QuoteHandler.send_overlong,
         "a Content-Length that ends the body after the first section and the closing marks, the other "
         "sections after them in the same write as the headers; then the connection is held open until "
         "the client hangs up or --stall-seconds pass"),
    Mode("ten100k", "bench", functools.partial(ten_page, 100 * 1000, 0), QuoteHandler.send_normal,
         "ten sections spread through about 100 KB of filler",
         bench=BenchPage(BENCH_TEN_SYMBOLS, "~100 KB, ten symbols")),
    Mode("ten1m", "bench", functools.partial(ten_page, MIB, 0), QuoteHandler.send_normal,
         "ten sections spread through 1 MiB", bench=BenchPage(BENCH_TEN_SYMBOLS, "1 MiB, ten matches")),
    Mode("ten4m7", "bench", functools.partial(ten_page, PAGE_LIMIT - 4096, 4700 * 1000), QuoteHandler.send_normal,
         "ten sections and the closing marks within the first %d MiB, then filler to 4.7 MB in all"
         % (PAGE_LIMIT // MIB), bench=BenchPage(BENCH_TEN_SYMBOLS, "4.7 MB sent (4 MiB kept)")),
    Mode("rows1000", "bench", functools.partial(rows_page, 1000), QuoteHandler.send_normal,
         "1,000 sections for the first symbol, about 200 KB", bench=BenchPage("IBM", "~200 KB, 1,000 rows")),
    Mode("rows5000", "bench", functools.partial(rows_page, 5000), QuoteHandler.send_normal,
         "5,000 sections for the first symbol, about 1 MB", bench=BenchPage("IBM", "~1 MB, 5,000 rows")),
    Mode("limitkept", "limit", functools.partial(limit_page, PAGE_LIMIT), QuoteHandler.send_normal,
         'the "</html>" ends with the page\'s %d MiB-th byte' % (PAGE_LIMIT // MIB)),
    Mode("limitcut", "limit", functools.partial(limit_page, PAGE_LIMIT + 1), QuoteHandler.send_normal,
         'the "</html>" ends one byte later'),
)
MODE_BY_NAME = {mode.name: mode for mode in MODES}

# The headings of --help's list of modes, in its order.
MODE_GROUPS = (
    ("test", "For the end-to-end tests:"),
    ("client", "What a client's HTTP stack does with answers that a browser on Windows copes with "
               "(not for a test):"),
    ("bench", "Pages for the end-to-end benchmark (tools/press-bench), sent like normal; they carry a "
              "short section for every symbol asked (known or not, the first %d), or many sections "
              "for the first symbol:" % BENCH_SYMBOLS_MAX),
    ("limit", "Two pages at the edge of the %d MiB a client keeps, sent like normal, each with the usual "
              "sections, then filler, then \"</html>\" and 64 KiB more filler:" % (PAGE_LIMIT // MIB)),
)


def listing():
    """--help's list of the sample symbols and the modes."""
    lines = ["symbols (matched ignoring case; any other symbol gets no section; each",
             "8-bit name shown as the bytes it is sent as):"]
    for symbol, (exchange, name, _) in SAMPLE_QUOTES.items():
        shown = name.encode("latin-1").decode("ascii", errors="backslashreplace")
        lines.append("  %-8s %s (%s)" % (symbol, shown, exchange))
    lines.append("")
    lines.append("modes (--mode M1,M2,...: one for each request in turn, the last repeating):")
    for group, heading in MODE_GROUPS:
        lines.append(textwrap.fill(heading, 78, initial_indent="  ", subsequent_indent="  "))
        for mode in MODES:
            if mode.group == group:
                lines.append(textwrap.fill(mode.text, 78, initial_indent="    %-10s " % mode.name,
                                           subsequent_indent=" " * 15))
    return "\n".join(lines)


def parse_modes(text):
    modes = text.split(",")
    for mode in modes:
        if mode not in MODE_BY_NAME:
            raise argparse.ArgumentTypeError("unknown mode %r (one of %s)" % (mode, ", ".join(MODE_BY_NAME)))
    return modes


def main():
    # The docstring is the help's head (its usage line too), so that an
    # error is the one line argparse writes after the usage.
    parser = argparse.ArgumentParser(usage=argparse.SUPPRESS, description=__doc__, epilog=listing()
                                     + "\n\nexample: tools/quote_server.py --port 8642 --mode stall,normal"
                                     " --stall-seconds 25 --log requests.jsonl",
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    # --port is checked after the parse, so that an unknown option is what
    # a mistyped command line hears of first.
    parser.add_argument("--port", type=int, help="listen on 127.0.0.1:PORT (required)")
    parser.add_argument("--mode", type=parse_modes, default=["normal"], help="how to answer (default normal)")
    parser.add_argument("--log", help="append one JSON line per request here")
    parser.add_argument("--max-seconds", type=float, default=3600, help="end after this long (default 3600)")
    parser.add_argument("--stall-seconds", type=float, default=60,
                        help="slow: the wait; stall, redirect, overlong: longest hold (default 60)")
    parser.add_argument("--drip-delay", type=float, default=0.0005, help="drip: seconds between bytes")
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"),
                        help="answer over HTTPS with this certificate and key (PEM files)")
    parser.add_argument("--other-port", type=int, help="also listen on 127.0.0.1:OTHER_PORT (toother's target)")
    args = parser.parse_args()
    if args.port is None:
        parser.error("--port is required")
    if "toother" in args.mode and args.other_port is None:
        parser.error("the toother mode needs --other-port")

    tls = None
    if args.tls:
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        try:
            tls.load_cert_chain(*args.tls)
        except (OSError, ssl.SSLError) as error:
            sys.exit("quote_server: cannot use %s and %s for TLS: %s" % (args.tls[0], args.tls[1], error))
    try:
        server = QuoteServer(args.port, args.mode, args.log, args.stall_seconds, args.drip_delay, tls)
    except OSError as error:
        sys.exit("quote_server: cannot listen on 127.0.0.1:%d: %s" % (args.port, error.strerror))
    if tls is not None:
        try:
            server.plain_twin = server.beside(0, None)
        except OSError as error:
            sys.exit("quote_server: cannot listen on a port for the plain server beside TLS: %s" % error.strerror)
    if args.other_port is not None:
        try:
            server.other = server.beside(args.other_port, tls)
        except OSError as error:
            sys.exit("quote_server: cannot listen on 127.0.0.1:%d: %s" % (args.other_port, error.strerror))
    servers = [server] + [each for each in (server.plain_twin, server.other) if each is not None]
    for each in servers:
        threading.Thread(target=each.serve_forever, daemon=True).start()
    try:
        time.sleep(args.max_seconds)
    except KeyboardInterrupt:
        pass
    for each in servers:
        each.shutdown()
        each.server_close()


if __name__ == "__main__":
    main()
