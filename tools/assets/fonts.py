"""Fonts: the system's font files linked into res/fonts/ under the names the game asks for."""
import os

# name in the game -> system file. Body text and fallback: Noto Sans CJK; display: Smiley Sans;
# card text: LXGW WenKai.
FONTS = {
    "NotoSansCJK-Regular.ttc": "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "NotoSansCJK-Bold.ttc": "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
    "Alibaba-PuHuiTi-Regular.ttf": "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "Alibaba-PuHuiTi-Bold.ttf": "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
    "display.ttf": "/usr/share/fonts/truetype/smiley-sans/SmileySans-Oblique.ttf",
    "cardtext.ttf": "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf",
    "kaitijiancu.ttf": "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf",
    "msyh.ttc": "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "HYPangDunDunJ-2.ttf": "/usr/share/fonts/truetype/smiley-sans/SmileySans-Oblique.ttf",
}


def build(ctx):
    for name, system in FONTS.items():
        if not os.path.exists(system):
            ctx.error(__file__, 0, f"font file {system} is not installed (run tools/setup.sh)")
            continue
        link = ctx.output(os.path.join("fonts", name))
        if os.path.islink(link) and os.readlink(link) == system:
            continue
        if os.path.lexists(link):
            os.remove(link)
        os.symlink(system, link)
