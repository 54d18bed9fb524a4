"""Lays out the entries of a generated C++ table, as many to a line as fit."""

WIDTH = 116  # columns of a line of entries


def lines(items, indent):
    line, result = indent, []
    for item in items:
        if len(line) + len(item) + 1 > WIDTH and line.strip():
            result.append(line.rstrip())
            line = indent
        line += item + " "
    if line.strip():
        result.append(line.rstrip())
    return "\n".join(result)
