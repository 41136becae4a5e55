pragma Singleton
import QtQuick
import Tolvinar

// Looks of the text labels' style names. A style name may join several
// names ("sitile popquizfontbig"): a base look and a size, each adding its
// part; later names win.
QtObject {
    readonly property var looks: ({
        // Pop quiz options: before the touch, right, wrong; three sizes.
        "sitile": { fill: Theme.surface, border: Theme.tileBorder, text: Theme.text },
        "true": { fill: Theme.right, border: Theme.right, text: Theme.onMark, bold: true,
                  badge: "true" },
        "false": { fill: Theme.wrong, border: Theme.wrong, text: Theme.onMark, badge: "eror" },
        "popquizfontbig": { size: Theme.quizFontBig },
        "title": { size: Theme.quizFontTitle },
        "popquizfont": { size: Theme.quizFont },
        // Word builder: the two rows, a tile in the source row, a tile in
        // the answer row at its right or at a wrong place, the prompt.
        "wordPuzzle": { fill: Theme.tileRow, border: Theme.tileBorder },
        "lblStyle": { fill: Theme.surface, border: Theme.tileBorder, text: Theme.text,
                      size: Theme.tileFont },
        "dogru": { fill: Theme.right, border: Theme.right, text: Theme.onMark, bold: true,
                   size: Theme.tileFont, badge: "true" },
        "yanlis": { fill: Theme.wrongLight, border: Theme.wrong, text: Theme.wrong,
                    size: Theme.tileFont, dashed: true, badge: "eror" }
    })

    function look(style) {
        const out = { fill: "transparent", border: "transparent", text: Theme.text,
                      size: Theme.tileFont, bold: false, badge: "", dashed: false }
        const names = String(style || "").split(" ")
        for (const name of names) {
            const part = looks[name]
            if (part === undefined)
                continue
            for (const key in part)
                out[key] = part[key]
        }
        return out
    }
}
