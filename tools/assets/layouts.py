"""Layouts: assets/ui/**/*.xml become res/ui/**/*.csb, with styles and includes expanded.

A source element may name shared styles (`style="a b"`, from assets/ui/styles.xml; a style may
name a `base` style) and an element `<Include layout="path.xml" .../>` stands for the root of
another source file, its attributes overriding the included root's. Every kind, attribute and
picture is checked; a fault fails the build with file and line.
"""
import glob
import json
import os
import re
import xml.etree.ElementTree as ET
from xml.parsers import expat

COMMON = {"name", "pos", "anchor", "size", "scale", "rotation", "z", "tag", "visible", "opacity",
          "color", "touch", "swallow", "enabled", "style"}
TEXT = {"text", "font", "fontSize", "textColor", "outline", "shadow", "align", "valign", "lineSpacing"}
KINDS = {
    "Node": set(),
    "Image": {"image", "scale9", "flipX"},
    "Text": TEXT | {"area"},
    "Panel": {"fill", "image", "scale9", "clip"},
    "Button": {"normal", "pressed", "disabled", "scale9", "title", "zoom"} | TEXT,
    "CheckBox": {"box", "mark", "disabled", "selected"},
    "TextField": TEXT | {"placeholder", "placeholderColor", "maxLength", "password", "numeric", "multiline",
                         "image", "scale9"},
    "LoadingBar": {"image", "percent", "direction", "scale9"},
    "ScrollView": {"direction", "inner", "bounce", "inertia", "scrollBar", "clip", "fill", "image", "scale9"},
    "ListView": {"direction", "gap", "bounce", "inertia", "scrollBar", "clip", "fill", "image", "scale9", "gravity"},
    "PageView": {"direction", "bounce", "scrollBar", "clip", "fill", "image", "scale9"},
    "Skeleton": {"file", "animation", "loop"},
}
PICTURE_ATTRS = {"image", "normal", "pressed", "disabled", "box", "mark"}
PAIR = re.compile(r"^-?[\d.]+(,\s*-?[\d.]+)?$")
QUAD = re.compile(r"^-?[\d.]+(,\s*-?[\d.]+){3}$")
COLOR = re.compile(r"^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$")
NUMBER = re.compile(r"^-?[\d.]+$")
FORMATS = {"pos": PAIR, "anchor": PAIR, "size": PAIR, "scale": PAIR, "area": PAIR, "scale9": QUAD,
           "color": COLOR, "textColor": COLOR, "placeholderColor": COLOR, "rotation": NUMBER, "z": NUMBER,
           "tag": NUMBER, "opacity": NUMBER, "fontSize": NUMBER, "lineSpacing": NUMBER, "maxLength": NUMBER,
           "percent": NUMBER, "gap": NUMBER, "inner": PAIR}
# The search order of the game (the resource root, then its ui folders), for checking pictures.
UI_PATH = ["", "ani/", "fonts/", "sound/", "ui/", "ui/GlobalRes/", "ui/imgBigCards/", "ui/cardAttrIcon/",
           "ui/LoginScene/", "ui/LoginScene/img/", "ui/MainScene/", "ui/MainScene/img/", "ui/MainScene/img/btn/",
           "ui/MainScene/img/friend/", "ui/MyCardScene/", "ui/MyCardScene/img/CardManagerLayer/",
           "ui/MyCardScene/img/MyCardGroup/", "ui/MyCardScene/img/CardRes/cardFrame/", "ui/TeamScene/",
           "ui/BattleScene/", "ui/BattleScene/img/", "ui/BattleScene/img/GuessLayer/",
           "ui/BattleScene/img/BattleLayer/", "ui/RankMatching/", "ui/RankMatching/img/", "ui/HotUpdateScene/"]


class Source:
    """An XML file parsed with the line of each element."""

    def __init__(self, path):
        self.path = path
        self.lines = {}
        stack = []
        holder = []

        def start(tag, attrs):
            element = ET.Element(tag, attrs)
            self.lines[id(element)] = parser.CurrentLineNumber
            if stack:
                stack[-1].append(element)
            else:
                holder.append(element)
            stack.append(element)

        def end(tag):
            stack.pop()

        parser = expat.ParserCreate()
        parser.StartElementHandler = start
        parser.EndElementHandler = end
        with open(path, "rb") as f:
            parser.Parse(f.read(), True)
        self.root = holder[0]

    def line(self, element):
        return self.lines.get(id(element), 0)


class Pictures:
    def __init__(self, out):
        self.out = out
        self.frames = set()
        atlases = glob.glob(os.path.join(out, "**", "*.atlas.json"), recursive=True)
        atlases += glob.glob(os.path.join(out, "**", "*.plist"), recursive=True)
        for atlas in atlases:
            try:
                with open(atlas, encoding="utf-8") as f:
                    self.frames.update(json.load(f).get("frames", {}).keys())
            except (OSError, ValueError):
                pass

    def exists(self, name):
        if name in self.frames:
            return True
        return any(os.path.isfile(os.path.join(self.out, folder, name)) for folder in UI_PATH)


def load_styles(ctx):
    path = os.path.join(ctx.assets, "ui", "styles.xml")
    if not os.path.exists(path):
        return {}, []
    src = Source(path)
    styles = {}
    for s in src.root:
        name = s.get("name")
        if not name:
            ctx.error(path, src.line(s), "a style needs a name")
            continue
        styles[name] = (s, src)
    resolved = {}

    def resolve(name, seen=()):
        if name in resolved:
            return resolved[name]
        element, source = styles[name]
        attrs = {}
        base = element.get("base")
        if base:
            if base not in styles or base in seen:
                ctx.error(path, source.line(element), f"style {name}: unknown or circular base {base}")
            else:
                attrs.update(resolve(base, seen + (name,)))
        attrs.update({k: v for k, v in element.attrib.items() if k not in ("name", "base")})
        resolved[name] = attrs
        return attrs

    for name in styles:
        resolve(name)
    return resolved, [path]


def expand(ctx, element, source, styles, pictures, stack):
    """The flat element for the runtime, checked."""
    where = (source.path, source.line(element))
    if element.tag == "Include":
        target = element.get("layout", "")
        path = os.path.normpath(os.path.join(ctx.assets, "ui", target))
        if not target or not os.path.isfile(path):
            ctx.error(*where, f"include of a missing layout '{target}'")
            return None
        if path in stack:
            ctx.error(*where, f"include loop through {target}")
            return None
        included = Source(path)
        root = included.root
        root.attrib.update({k: v for k, v in element.attrib.items() if k != "layout"})
        for child in element:
            root.append(child)
            included.lines[id(child)] = source.line(child)
        return expand(ctx, root, included, styles, pictures, stack + (path,))
    attrs = {}
    for style in element.get("style", "").split():
        if style not in styles:
            ctx.error(*where, f"unknown style '{style}'")
        else:
            attrs.update(styles[style])
    attrs.update({k: v for k, v in element.attrib.items() if k != "style"})
    kind = element.tag
    if kind not in KINDS:
        ctx.error(*where, f"unknown kind <{kind}>")
        return None
    allowed = COMMON | KINDS[kind]
    for key, value in attrs.items():
        if key not in allowed:
            ctx.error(*where, f"<{kind}> has no attribute '{key}'")
        elif key in FORMATS and not FORMATS[key].match(value.strip()):
            ctx.error(*where, f"'{key}' has a malformed value '{value}'")
        elif key in PICTURE_ATTRS and value and kind != "Skeleton" and not pictures.exists(value):
            ctx.error(*where, f"missing picture '{value}'")
        elif kind == "Skeleton" and key == "file" and not (value.endswith(".json") and pictures.exists(value)
                                                          and pictures.exists(value[:-5] + ".atlas")):
            ctx.error(*where, f"missing skeleton '{value}' (a .json with its .atlas)")
    flat = ET.Element(kind, attrs)
    for child in element:
        built = expand(ctx, child, source, styles, pictures, stack)
        if built is not None:
            flat.append(built)
    return flat


def build(ctx):
    styles, style_inputs = load_styles(ctx)
    pictures = Pictures(ctx.out)
    ui = os.path.join(ctx.assets, "ui")
    partials = os.path.join(ui, "parts")
    for path in sorted(glob.glob(os.path.join(ui, "**", "*.xml"), recursive=True)):
        if path.endswith("styles.xml") or path.startswith(partials + os.sep):
            continue
        relative = os.path.relpath(path, ui)
        out = ctx.output(os.path.join("ui", os.path.splitext(relative)[0] + ".csb"))
        try:
            source = Source(path)
        except expat.ExpatError as e:
            ctx.error(path, e.lineno, f"not well-formed: {e}")
            continue
        flat = expand(ctx, source.root, source, styles, pictures, (path,))
        if flat is None:
            continue
        data = ET.tostring(flat, encoding="utf-8", xml_declaration=False)
        try:
            with open(out, "rb") as f:
                if f.read() == data:
                    continue
        except OSError:
            pass
        with open(out, "wb") as f:
            f.write(data)
