# SPDX-License-Identifier: MIT
"""Holds the README and the manual page to the programs, and names the file
that is wrong:
- the messages: every text of src/zpravy.h stands in README.md's table of
  messages and as a tag of the manual page's DIAGNOSTICS, and no other text
  does (a message's line breaks are left out, its %d stands as N); every
  other text that the manual page sets in bold and that begins as a
  message does, a capital letter and a small one, is one of them too,
  unless it is the title of a section of the page;
- the README's transcript is what matice3 prints on
  examples/matice3/gaus.txt, byte for byte;
- the manual page's example is what its commands make matice3 print, but
  for the blanks that end its row lines, which roff does not keep, and the
  values it says gaused.txt holds are those that run leaves;
- every example of the manual page's "Reading gaus.txt", a tag that is a
  whole gaus.txt as printf(1) takes it and a paragraph that begins with the
  entries matice3 loads from it ("1, -2: ...", "none: ..."), is what
  matice3 loads. Where the paragraph gives them for each C library instead
  ("nan, 5 with glibc 2.41 (...); nan with glibc 2.36 (...)"), the entries
  of the C library that runs this must be so, and where it names none, one
  of those listed;
- a cd in the README's commands starts with "./", "../" or "/", so that
  CDPATH takes it nowhere else and it prints nothing.

usage: documents.py PROGRAM_DIR SOURCE_DIR

MATICE_WRAPPER, when set, is a command the programs run under (an emulator)."""

import codecs
import os
import re
import shlex
import subprocess
import sys
import tempfile


def messages(zpravy):
    """The texts of zpravy.h as the documents write them, by name."""
    found = {}
    for name, literal in re.findall(r'static const char (\w+)\[\] = "((?:[^"\\]|\\.)*)";', zpravy):
        found[name] = codecs.decode(literal, "unicode_escape").strip("\n").replace("%d", "N")
    return found


def section(lines, heading, end, where):
    """The lines of WHERE after the line HEADING up to the next line that END matches."""
    if heading not in lines:
        sys.exit("%s has no line %r, where the check reads from" % (where, heading))
    start = lines.index(heading) + 1
    rest = lines[start:]
    stop = next((i for i, line in enumerate(rest) if re.match(end, line)), len(rest))
    return rest[:stop]


def roff_text(line):
    """A line of roff as the page prints it, near enough to read words from."""
    line = unescape(line)
    if not line.startswith("."):
        return line
    macro, _, rest = line[1:].partition(" ")
    words = [word.strip('"') for word in re.findall(r'"[^"]*"|[^ ]+', rest)]
    return ("" if len(macro) == 2 else " ").join(words)


def unescape(roff):
    for escape, text in (("\\-", "-"), ("\\&", ""), ("\\e", "\\")):
        roff = roff.replace(escape, text)
    return roff


def manual_tags(lines):
    """The tags of the .TP paragraphs of DIAGNOSTICS, as printed."""
    diagnostics = section(lines, ".SH DIAGNOSTICS", r"\.SH ", "man/matice.1")
    tags = []
    for previous, line in zip(diagnostics, diagnostics[1:]):
        if previous == ".TP":
            tag = re.sub(r"^\.[BI]R? ", "", line)
            quoted = re.match(r'^"(.*)"$', tag)
            tags.append(unescape(quoted.group(1) if quoted else tag))
    return tags


def readme_messages(lines):
    """The first column of the README's table of messages."""
    table = section(lines, "## Messages", r"## ", "README.md")
    return [m.group(1) for m in (re.match(r"^\| `([^`]*)`", line) for line in table) if m]


def readme_transcript(lines):
    """The README's first indented block, which ends with an empty line."""
    first = next((i for i, line in enumerate(lines) if line.startswith("    ")), None)
    if first is None:
        sys.exit("README.md has no indented block, the transcript")
    block = []
    for line in lines[first:]:
        if line and not line.startswith("    "):
            break
        block.append(line[4:])
    while block and not block[-1]:
        block.pop()
    return "\n".join(block) + "\n\n"


def run(program_dir, name, gaus_txt):
    """What NAME prints and leaves in gaused.txt when run on GAUS_TXT (text or bytes)."""
    wrapper = shlex.split(os.environ.get("MATICE_WRAPPER", ""))
    with tempfile.TemporaryDirectory() as scratch:
        with open(os.path.join(scratch, "gaus.txt"), "wb") as f:
            f.write(gaus_txt if isinstance(gaus_txt, bytes) else gaus_txt.encode())
        result = subprocess.run(wrapper + [os.path.join(program_dir, name)], cwd=scratch, capture_output=True,
                                stdin=subprocess.DEVNULL, check=True)
        with open(os.path.join(scratch, "gaused.txt")) as f:
            return result.stdout.decode(), f.read()


def check_messages(texts, documented, where):
    problems = []
    for name, text in texts.items():
        if text not in documented:
            problems.append("%s does not describe the message %r (%s in src/zpravy.h)" % (where, text, name))
    for text in documented:
        if text not in texts.values():
            problems.append("%s describes a message %r that src/zpravy.h does not have" % (where, text))
    return problems


def bold_texts(line):
    """The texts that a line of roff sets in bold: .B's whole, the bold arguments of .BR, .RB, .BI, .IB."""
    macro, _, rest = line.partition(" ")
    if macro == ".B":
        quoted = re.match(r'^"(.*)"$', rest)
        return [unescape(quoted.group(1) if quoted else rest)]
    first_bold = {".BR": 0, ".BI": 0, ".RB": 1, ".IB": 1}.get(macro)
    if first_bold is None:
        return []
    words = [unescape(word.strip('"')) for word in re.findall(r'"[^"]*"|[^ ]+', rest)]
    return words[first_bold::2]


def check_message_mentions(texts, lines):
    """Every bold text of the manual page that begins as a message does is one of TEXTS."""
    titles = {re.sub(r'^\.S[HS] "?(.*?)"?$', r"\1", line) for line in lines if re.match(r"\.S[HS] ", line)}
    problems = []
    for number, line in enumerate(lines, 1):
        for text in bold_texts(line):
            if re.match(r"[A-Z][a-z]", text) and text not in titles and text not in texts.values():
                problems.append("man/matice.1, line %d, sets %r in bold as a message, which src/zpravy.h does not "
                                "have" % (number, text))
    return problems


def check_example(program_dir, lines):
    """The manual page's example: its input, its transcript up to "...", and gaused.txt."""
    problems = []
    examples = section(lines, ".SH EXAMPLES", r"\.SH ", "man/matice.1")
    shown = [unescape(line) for line in section(examples, ".nf", r"\.fi$", "man/matice.1, under EXAMPLES,")]
    shown += ["", ""]  # so that a block too short fails below
    printf = re.match(r"^\$ printf '([^']*)' > gaus\.txt$", shown[0])
    command = re.match(r"^\$ (matice[0-9]+)$", shown[1])
    if not printf or not command or "..." not in shown:
        return ["man/matice.1: the example is not \"$ printf '...' > gaus.txt\", \"$ maticeN\", a transcript, \"...\""]
    transcript = shown[2 : shown.index("...")]
    out, saved = run(program_dir, command.group(1), printf.group(1).replace("\\n", "\n"))
    printed = [line.rstrip(" ") for line in out.split("\n")[: len(transcript)]]
    if transcript != printed:
        problems.append("man/matice.1: the example is not what %s prints:\n%s\nprinted:\n%s"
                        % (command.group(1), "\n".join(transcript), "\n".join(printed)))
    after = " ".join(examples[examples.index(".fi") :])
    if re.findall(r"-?[0-9]+\.[0-9]{6}", unescape(after)) != saved.split():
        problems.append("man/matice.1: the example's gaused.txt is not what %s leaves:\n%s" % (command.group(1), saved))
    return problems


def printf_bytes(text):
    """TEXT as printf(1) writes it: \\n, \\t, \\\\ and octal escapes."""
    named = {"n": b"\n", "t": b"\t", "\\": b"\\"}
    parts = re.split(r"\\([0-7]{1,3}|n|t|\\)", text)
    return b"".join(part.encode() if i % 2 == 0 else named.get(part) or bytes([int(part, 8)])
                    for i, part in enumerate(parts))


def reading_examples(lines):
    """The examples of "Reading gaus.txt": (input as written, the paragraph as printed)."""
    examples = []
    paragraphs = "\n".join(section(lines, ".SS Reading gaus.txt", r"\.S[HS] ", "man/matice.1")).split(".TP\n")
    for paragraph in paragraphs[1:]:
        tag, *body = paragraph.split("\n.PP\n")[0].strip("\n").split("\n")
        examples.append((roff_text(tag), " ".join(roff_text(line) for line in body)))
    return examples


def loaded_entries(program_dir, gaus_txt, heading):
    """The entries of the matrix that matice3 shows under HEADING as loaded from GAUS_TXT."""
    out, _ = run(program_dir, "matice3", gaus_txt)
    lines = out.split("\n")
    if heading not in lines:
        return out.split()
    start = lines.index(heading) + 1
    return " ".join(lines[start : start + 3]).split()


def displayed(entries):
    """ENTRIES, a list as the page writes it, as matice3 shows them, the rest 0."""
    values = [] if entries.strip() == "none" else [e.strip() for e in entries.split(",")]
    return ["%.2f" % float(v) for v in values] + ["0.00"] * (9 - len(values))


def check_reading(program_dir, lines, texts):
    """Every example of "Reading gaus.txt" against what matice3 loads."""
    if "NACTENA" not in texts:
        return ["src/zpravy.h has no NACTENA, the heading of the matrix loaded"]
    problems = []
    try:
        c_library = os.confstr("CS_GNU_LIBC_VERSION")
    except (ValueError, OSError):
        c_library = None
    examples = reading_examples(lines)
    if not examples:
        return ["man/matice.1 has no examples under Reading gaus.txt"]
    for tag, body in examples:
        loaded = loaded_entries(program_dir, printf_bytes(tag), texts["NACTENA"])
        by_library = re.findall(r"(?:^|; )([^;:]*?) with (glibc [0-9.]+)", body)
        try:
            if by_library:
                said = {library: displayed(entries) for entries, library in by_library}
                expected = [said[c_library]] if c_library in said else list(said.values())
                where = "with %s" % c_library if c_library in said else "with any C library it names"
            else:
                expected = [displayed(body.split(":")[0])]
                where = ""
        except ValueError:
            problems.append("man/matice.1, under Reading gaus.txt: the paragraph of %r does not begin with the "
                            "entries, as \"1, -2: ...\" or \"none: ...\": %s" % (tag, body))
            continue
        if loaded not in expected:
            problems.append("man/matice.1, under Reading gaus.txt: matice3 loads %s from %r, not what the page "
                            "says%s: %s" % (" ".join(loaded), tag, " " + where if where else "", body))
    return problems


def check_cd(lines):
    """A cd in the README's commands that CDPATH would take elsewhere, and make print where it went: one to a
    relative path that does not begin with ./ or ../ (a path from / or ~, a variable's and an option are not)."""
    return ["README.md: %r goes through CDPATH, where the shell has one: write ./%s" % (m.group(0), m.group(1))
            for line in lines if line.startswith("    ")
            for m in re.finditer(r"\bcd (?![/~$-]|\.\.?(?:/|[\s;&|)]|$))([^\s;&|)]+)", line)]


def main():
    program_dir, source = os.path.abspath(sys.argv[1]), sys.argv[2]

    def lines_of(path):
        with open(os.path.join(source, path)) as f:
            return f.read().split("\n")

    with open(os.path.join(source, "src/zpravy.h")) as f:
        texts = messages(f.read())
    readme = lines_of("README.md")
    manual = lines_of("man/matice.1")
    problems = check_messages(texts, readme_messages(readme), "README.md, its table of messages,")
    problems += check_messages(texts, manual_tags(manual), "man/matice.1, under DIAGNOSTICS,")
    problems += check_message_mentions(texts, manual)
    with open(os.path.join(source, "examples/matice3/gaus.txt")) as f:
        out, _ = run(program_dir, "matice3", f.read())
    if readme_transcript(readme) != out:
        problems.append("README.md: the transcript is not what matice3 prints on examples/matice3/gaus.txt:\n%s"
                        % out)
    problems += check_example(program_dir, manual)
    problems += check_reading(program_dir, manual, texts)
    problems += check_cd(readme)
    for problem in problems:
        print(problem)
    if not texts:
        print("no messages in src/zpravy.h")
        return 1
    print("README.md and man/matice.1 %s the programs: the %d messages, the transcript, the example, "
          "the reading" % ("differ from" if problems else "agree with", len(texts)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
