#!/usr/bin/python3
"""Makes the fonts that ship inside the application from Debian's Noto fonts.

make-fonts.py OUT_DIR CLDR_COMMON TEXTS...

The word texts use two families, "arabicFont" (every learning language but
Korean) and "gulim" (Korean). Each shipped file gets a family name of its own,
so no font installed on the device can stand in for it:

  arabicFont           Noto Sans: Latin, Greek, Cyrillic
  arabicFont Arabic    Noto Sans Arabic
  arabicFont Hebrew    Noto Sans Hebrew
  arabicFont CJK JP    Noto Sans CJK JP, only the characters used
  arabicFont CJK SC    Noto Sans CJK SC, only the characters used
  gulim                Noto Sans CJK KR, only the characters used

The CJK fonts are large (some 20 MB for all of them), so they keep only the
characters of the names the demo content is made from (CLDR's emoji names
and region names of Korean, Japanese and Chinese) and of the given texts.
"""

import glob
import os
import re
import sys
import xml.etree.ElementTree as ET

from fontTools import subset
from fontTools.ttLib import TTFont

NOTO = '/usr/share/fonts/truetype/noto'
CJK = '/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc'
CJK_FACES = {'JP': 0, 'KR': 1, 'SC': 2}

# Whole scripts for the small fonts: a word of any language written in them
# has its glyphs, whatever the content holds.
LATIN_GREEK_CYRILLIC = ['U+0020-024F', 'U+0259', 'U+02BB-02BC', 'U+02C6-02DD', 'U+0300-036F',
                        'U+0370-03FF', 'U+0400-052F', 'U+1E00-1EFF', 'U+2000-206F',
                        'U+20A0-20CF', 'U+2100-214F', 'U+2190-2193', 'U+2212', 'U+FEFF',
                        'U+FFFD']
ARABIC = ['U+0020-0040', 'U+0600-06FF', 'U+0750-077F', 'U+08A0-08FF', 'U+FB50-FDFF',
          'U+FE70-FEFF', 'U+200C-200F', 'U+2010-2027', 'U+25CC']
HEBREW = ['U+0020-0040', 'U+0591-05FF', 'U+FB1D-FB4F', 'U+200C-200F', 'U+2010-2027',
          'U+25CC']
# Always in a CJK subset besides the names: printable ASCII, CJK punctuation
# and the kana, and the full-width forms.
CJK_ALWAYS = set(chr(c) for c in range(0x20, 0x7F)) | \
    set(chr(c) for c in range(0x3000, 0x3100)) | \
    set(chr(c) for c in range(0xFF01, 0xFF5F))
CJK_LOCALES = {'KR': 'ko', 'JP': 'ja', 'SC': 'zh'}


def cldr_characters(common, locale):
    """Every character of the locale's emoji names and region names."""
    chars = set()
    for folder in ('annotations', 'annotationsDerived'):
        path = os.path.join(common, folder, locale + '.xml')
        if os.path.exists(path):
            for a in ET.parse(path).getroot().iter('annotation'):
                chars.update(a.text or '')
    path = os.path.join(common, 'main', locale + '.xml')
    if os.path.exists(path):
        for t in ET.parse(path).getroot().iter('territory'):
            chars.update(t.text or '')
    return chars


def text_characters(paths):
    chars = set()
    for path in paths:
        with open(path, encoding='utf-8') as f:
            body = f.read()
        # Translation files: the translated texts, not the markup.
        if path.endswith('.ts'):
            body = ' '.join(re.findall(r'<translation[^>]*>(.*?)</translation>', body, re.S))
        chars.update(body)
    return chars


def rename(font, family):
    """Gives the font its own family name (Regular style)."""
    name = font['name']
    # Every language's record of the old names goes, localised ones too.
    for name_id in (1, 2, 3, 4, 6, 16, 17, 21, 22):
        name.removeNames(nameID=name_id)
    postscript = re.sub(r'[^A-Za-z0-9-]', '', family.replace(' ', '-')) + '-Regular'
    for name_id, value in ((1, family), (2, 'Regular'), (3, postscript), (4, family),
                           (6, postscript)):
        name.setName(value, name_id, 3, 1, 0x409)
        name.setName(value, name_id, 1, 0, 0)
    if 'CFF ' in font:
        cff = font['CFF '].cff
        cff.fontNames = [postscript]
        top = cff.topDictIndex[0]
        top.FamilyName = family
        top.FullName = family


def make(source, out, family, unicodes=None, text=None, font_number=0):
    options = subset.Options()
    options.layout_features = ['*']  # shaping (Arabic joining, marks) needs them all
    options.name_IDs = ['*']
    options.name_languages = ['*']
    options.notdef_outline = True
    options.glyph_names = False
    options.hinting = False
    options.font_number = font_number
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(','.join(unicodes or [])),
                       text=''.join(sorted(text or [])))
    subsetter.subset(font)
    rename(font, family)
    tmp = out + '.tmp'
    subset.save_font(font, tmp, options)
    os.replace(tmp, out)


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    out_dir, common, texts = argv[1], argv[2], argv[3:]
    os.makedirs(out_dir, exist_ok=True)
    used = text_characters(texts)
    make(os.path.join(NOTO, 'NotoSans-Regular.ttf'), os.path.join(out_dir, 'arabicFont.ttf'),
         'arabicFont', unicodes=LATIN_GREEK_CYRILLIC, text=used)
    make(os.path.join(NOTO, 'NotoSansArabic-Regular.ttf'),
         os.path.join(out_dir, 'arabicFont-Arabic.ttf'), 'arabicFont Arabic', unicodes=ARABIC)
    make(os.path.join(NOTO, 'NotoSansHebrew-Regular.ttf'),
         os.path.join(out_dir, 'arabicFont-Hebrew.ttf'), 'arabicFont Hebrew', unicodes=HEBREW)
    for face, locale in CJK_LOCALES.items():
        chars = cldr_characters(common, locale)
        if not chars:
            sys.stderr.write('make-fonts: no CLDR names for %s in %s\n' % (locale, common))
            return 1
        chars |= CJK_ALWAYS | {c for c in used if ord(c) >= 0x1100}
        family, file = ('gulim', 'gulim.otf') if face == 'KR' else \
            ('arabicFont CJK ' + face, 'arabicFont-CJK-%s.otf' % face)
        make(CJK, os.path.join(out_dir, file), family, text=chars, font_number=CJK_FACES[face])
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
