#!/usr/bin/env python3
"""Groups sources into batches that compile as one translation unit each: the library's sources of
one top folder of src/, or the tests of one program.

Each file keeps its helpers at file scope (an anonymous namespace, static functions, a test's own
Q_DECLARE_METATYPEs), and two files often name a helper alike (`Writer`, `Fixture`, `parse`). Such
files must not share a batch, so each file goes into the first batch that has room and declares none
of its file-scope names; a file with a macro of its own compiles alone. The scan is a light one: it
reads names where a declaration puts them, and a name it misses shows as a compile error of the
batch.

usage: batches.py OUT_DIR PREFIX ROOT SIZE FILE...
Writes OUT_DIR/<PREFIX>_<n>.cpp, each including its files by their path under ROOT (only when its
text changes, so ccache and ninja see the same file), and prints their paths, one a line. Headers a
file includes from its own folder or ROOT/support are scanned with it.
"""
import os
import re
import sys

DECL = re.compile(
    r'\b(?:class|struct|union|enum(?:\s+class)?)\s+(\w+)\s*(?:final\s*)?[:{;]'
    r'|\busing\s+(\w+)\s*='
    r'|(~?\w+)\s*(?:\(|=|\{|\[|;)')
KEYWORDS = {'if', 'for', 'while', 'switch', 'return', 'sizeof', 'decltype', 'alignof', 'static_assert',
            'noexcept', 'operator', 'const', 'constexpr', 'inline', 'static', 'namespace', 'template',
            'typename', 'new', 'delete', 'throw', 'catch', 'co_await', 'co_return', 'Q_OBJECT',
            'TAVIKORN_TEST_MAIN', 'Q_DECLARE_METATYPE', 'override', 'final', 'default', 'public',
            'private', 'protected', 'slots', 'signals'}


def strip(text):
    """The text without comments, and with every string and character literal emptied."""
    token = re.compile(r'R"(\w*)\(.*?\)\1"|//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)

    def blank(m):
        t = m.group(0)
        if t.startswith('//') or t.startswith('/*'):
            return ' '
        return "''" if t.startswith("'") else '""'
    return token.sub(blank, text)


def declared_names(statement):
    """The name one namespace-level statement declares, if any."""
    st = statement.strip()
    if not st:
        return set()
    st = re.sub(r'\btemplate\s*<[^;]*?>\s*(?=[A-Za-z_])', ' ', st)
    m = re.match(r'(?:typedef\s+.*\b(\w+)\s*$)', st)
    if m:
        return {m.group(1)}
    m = re.match(r'using\s+namespace\b', st)
    if m:
        return set()
    m = re.match(r'(?:using|namespace)\s+(\w+)\s*=\s*(.*)$', st, flags=re.S)
    if m:
        # The same alias in two tests is no clash; two apart are.
        return {m.group(1) + '=' + re.sub(r'\s+', '', m.group(2))}
    m = re.match(r'using\s+[\w:]*::(\w+)\s*$', st)
    if m:
        return {m.group(1)}
    m = re.search(r'\b(?:class|struct|union|enum(?:\s+class)?)\s+(\w+)\s*(?:final\b)?\s*(?::|$)', st)
    if m:
        return {m.group(1)}
    # Drop what parentheses hold (a function's parameters, a constructor's arguments), then what an
    # initialiser says.
    flat = st
    while True:
        nxt = re.sub(r'\([^()]*\)', '#', flat)
        if nxt == flat:
            break
        flat = nxt
    flat = flat.split('=', 1)[0]
    flat = re.sub(r'<[^<>]*>', ' ', flat)
    flat = re.sub(r'<[^<>]*>', ' ', flat)
    m = re.search(r'(::\s*)?(~?\w+)\s*#', flat)
    if m and m.group(1):
        # `Class::member(...)` defines what the class declares: no name of the file's own.
        return set()
    if m and m.group(2) not in KEYWORDS:
        return {m.group(2)}
    ids = [w for w in re.findall(r'[A-Za-z_]\w*', flat) if w not in KEYWORDS]
    if len(ids) >= 2:
        return {ids[-1]}
    return set()


def file_scope_names(path):
    """The names a test declares outside every class and function body, and whether it defines a
    macro."""
    text = strip(open(path, encoding='utf-8').read())
    macro = bool(re.search(r'^\s*#\s*define\b', text, flags=re.M))
    names = set('metatype:' + re.sub(r'\s+', '', m) for m in re.findall(r'Q_DECLARE_METATYPE\((.*?)\)\s*$', text, flags=re.M))
    text = re.sub(r'^\s*#[^\n]*', '', text, flags=re.M)
    # What parentheses hold goes first: a default argument `= {}` opens no block.
    while True:
        flat = re.sub(r'\([^()]*\)', '()', text)
        if flat == text:
            break
        text = flat
    # Keep only the text at namespace level, each piece with the named namespaces it stands in (an
    # anonymous one adds nothing): drop every brace block that is not a namespace's.
    pieces = []
    stack = []  # ('ns', name) or ('body', None)
    token = re.compile(r'\bnamespace\s*(\w*)\s*\{|\{|\}')
    pos = 0
    for m in token.finditer(text):
        at_level = all(kind == 'ns' for kind, _ in stack)
        path = '::'.join(name for _, name in stack if name)
        if at_level:
            pieces.append((path, text[pos:m.start()]))
        t = m.group(0)
        if t.startswith('namespace'):
            stack.append(('ns', m.group(1)))
        elif t == '{':
            if at_level:
                pieces.append((path, ' { '))
            stack.append(('body', None))
        elif stack:
            kind, _ = stack.pop()
            if all(k == 'ns' for k, _ in stack):
                pieces.append(('::'.join(name for _, name in stack if name), ' ; ' if kind == 'ns' else ' } '))
        pos = m.end()
    pieces.append(('', text[pos:]))
    for path, piece in pieces:
        parts = re.split(r'([;{}])', piece)
        for statement, end in zip(parts[0::2], parts[1::2] + ['']):
            # `class X;` only names a class another file defines: no clash with that file.
            if end == ';' and re.match(r'\s*(?:class|struct|union)\s+\w+\s*$', statement):
                continue
            names |= {(path + '::' + n) if path else n for n in declared_names(statement)}
    return names, macro


def names_with_headers(path, support, seen=None):
    """The file-scope names of a test and of the fixture headers it includes from its own folder or
    tests/support, each with the file that declares it: a header's names stand once in a batch
    whatever number of its tests include it."""
    seen = set() if seen is None else seen
    names, macro = file_scope_names(path)
    found = {}
    for n in names:
        if '=' in n:
            alias, target = n.split('=', 1)
            found[alias] = 'alias=' + target
        else:
            found[n] = path
    text = open(path, encoding='utf-8').read()
    for inc in re.findall(r'^\s*#\s*include\s+"([^"]+\.h)"', text, flags=re.M):
        for base in (os.path.dirname(path), support):
            header = os.path.normpath(os.path.join(base, inc))
            if os.path.isfile(header):
                if header not in seen:
                    seen.add(header)
                    more, _ = names_with_headers(header, support, seen)
                    for n, src in more.items():
                        found.setdefault(n, src)
                break
    # A `using namespace` at file scope brings that namespace's names to every later test of the batch.
    for space in re.findall(r'^\s*using\s+namespace\s+([\w:]+)\s*;', strip(text), flags=re.M):
        for n, src in list(found.items()):
            if n.startswith(space + '::'):
                found.setdefault(n[len(space) + 2:], src)
    return found, macro


def main():
    out_dir, prefix, root, size = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    files = sorted(sys.argv[5:])
    support = os.path.join(root, 'support')
    batches = []  # [files, {name: declaring file}, closed]
    for f in files:
        names, macro = names_with_headers(f, support)
        home = None
        if not macro:
            for b in batches:
                clash = any(n in b[1] and b[1][n] != src for n, src in names.items())
                if not b[2] and len(b[0]) < size and not clash:
                    home = b
                    break
        if home is None:
            home = [[], {}, macro]
            batches.append(home)
        home[0].append(f)
        home[1].update(names)
    os.makedirs(out_dir, exist_ok=True)
    for n, b in enumerate(batches):
        path = os.path.join(out_dir, f'{prefix}_{n}.cpp')
        text = ''.join(f'#include "{os.path.relpath(f, root)}"\n' for f in b[0])
        old = open(path, encoding='utf-8').read() if os.path.exists(path) else None
        if old != text:
            with open(path, 'w', encoding='utf-8') as o:
                o.write(text)
        print(path)


if __name__ == '__main__':
    main()
