#!/usr/bin/python3
"""Prints the JSON document on stdin as a Tcl value, for tests that read JSON.

Objects become dicts (key-value lists, in document order), arrays lists,
strings and numbers their text, true/false 1/0, null the empty string.
"""
import json
import sys


def word(text):
    # Braces quote anything but unbalanced braces and a trailing backslash;
    # those get backslashes, one character at a time.
    if text and all(c not in text for c in '{}\\"[]$; \t\n\r') and not text.startswith('#'):
        return text
    depth = 0
    balanced = True
    for c in text:
        depth += c == '{'
        depth -= c == '}'
        balanced = balanced and depth >= 0
    if balanced and depth == 0 and not text.endswith('\\') and '\\\n' not in text:
        return '{' + text + '}'
    return ''.join('\\' + c if c in '{}[]$;"\\ \t' else {'\n': '\\n', '\r': '\\r'}.get(c, c)
                   for c in text) or '{}'


def tcl(value):
    if isinstance(value, dict):
        return ' '.join(word(k) + ' ' + word(tcl(v)) for k, v in value.items())
    if isinstance(value, list):
        return ' '.join(word(tcl(v)) for v in value)
    if value is None:
        return ''
    if value is True or value is False:
        return '1' if value else '0'
    return str(value)


sys.stdout.write(tcl(json.load(sys.stdin)))
