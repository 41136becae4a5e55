#include "ContentData.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace content {

QList<Language> allLanguages()
{
    auto l = [](int id, const char *show, const char *eng, const char *ham, const char *sortlang,
                int levelcount, const char *cldr, const char *voice, bool toKana = false) {
        return Language{id,
                        QString::fromUtf8(show),
                        QString::fromUtf8(eng),
                        QString::fromUtf8(ham),
                        QString::fromUtf8(sortlang),
                        levelcount,
                        QString::fromUtf8(cldr),
                        QString::fromUtf8(voice),
                        toKana};
    };
    // Latin (18) has no CLDR annotations, so it is not in the table at all.
    // Chinese uses the pinyin voice: the plain "cmn" voice reads the pinyin
    // of hanzi with English letter sounds. CLDR "pt" is Brazilian.
    return {
        l(1, "Türkçe", "Turkish", "turkce", "tr", 1, "tr", "tr"),
        l(2, "İngilizce", "English", "ingilizce", "en", 1, "en", "en-us"),
        l(3, "Almanca", "German", "almanca", "de", 0, "de", "de"),
        l(4, "Fransızca", "French", "fransizca", "fr", 0, "fr", "fr"),
        l(5, "İspanyolca", "Spanish", "ispanyolca", "es", 0, "es", "es"),
        l(6, "İtalyanca", "Italian", "italyanca", "it", 0, "it", "it"),
        l(7, "Arapça", "Arabic", "arapca", "arb", 0, "ar", "ar"),
        l(8, "Japonca", "Japanese", "japonca", "ja", 0, "ja", "ja", true),
        l(9, "Çince", "Chinese", "cince", "zh", 0, "zh", "cmn-latn-pinyin"),
        l(10, "Rusça", "Russian", "rusca", "ru", 0, "ru", "ru"),
        l(11, "Yunanca", "Greek", "yunanca", "el", 0, "el", "el"),
        l(12, "Hollandaca", "Dutch", "hollandaca", "nl", 0, "nl", "nl"),
        l(13, "İsveççe", "Swedish", "isvecce", "sv", 0, "sv", "sv"),
        l(14, "İbranice", "Hebrew", "ibranice", "hb", 0, "he", "he"),
        l(15, "Danca", "Danish", "danca", "da", 0, "da", "da"),
        l(16, "Korece", "Korean", "korece", "kr", 0, "ko", "ko"),
        l(17, "Portekizce", "Portuguese", "portekizce", "pt", 0, "pt", "pt-br"),
        l(19, "Lehçe", "Polish", "lehce", "pl", 0, "pl", "pl"),
    };
}

QStringList smallLanguageHams()
{
    // Every script the exercises must show: Latin, Arabic and Hebrew (right
    // to left), Korean, Japanese and Chinese (no spaces).
    return {QStringLiteral("turkce"),  QStringLiteral("ingilizce"), QStringLiteral("almanca"),
            QStringLiteral("arapca"),  QStringLiteral("korece"),    QStringLiteral("ibranice"),
            QStringLiteral("japonca"), QStringLiteral("cince")};
}

namespace {

// Themes in the order levels take them: everyday things first, rarer ones
// later. A subgroup that is not listed gives no words. The label names the
// CLDR characterLabel used for the level title.
struct Theme {
    const char *subgroup;
    const char *label;
};
const Theme kThemes[] = {
    {"food-fruit", "food_drink"},
    {"animal-mammal", "animal"},
    {"food-vegetable", "food_drink"},
    {"household", "objects"},
    {"clothing", "objects"},
    {"transport-ground", "travel"},
    {"drink", "food_drink"},
    {"food-prepared", "food_drink"},
    {"food-sweet", "food_drink"},
    {"animal-bird", "animal"},
    {"plant-flower", "plant"},
    {"plant-other", "plant"},
    {"place-building", "building"},
    {"sport", "sport"},
    {"musical-instrument", "objects"},
    {"dishware", "food_drink"},
    {"writing", "objects"},
    {"office", "objects"},
    {"tool", "objects"},
    {"sky & weather", "nature"},
    {"animal-marine", "animal"},
    {"animal-bug", "animal"},
    {"animal-reptile", "animal"},
    {"animal-amphibian", "animal"},
    {"food-marine", "food_drink"},
    {"transport-water", "travel"},
    {"transport-air", "travel"},
    {"phone", "objects"},
    {"computer", "objects"},
    {"light & video", "objects"},
    {"book-paper", "objects"},
    {"game", "activities"},
    {"event", "activities"},
    {"place-geographic", "place"},
    {"place-other", "place"},
    {"place-map", "place"},
    {"music", "objects"},
    {"sound", "objects"},
    {"money", "objects"},
    {"mail", "objects"},
    {"lock", "objects"},
    {"medical", "objects"},
    {"science", "objects"},
    {"arts & crafts", "activities"},
    {"award-medal", "activities"},
    {"hotel", "travel"},
    {"time", "objects"},
    {"food-asian", "food_drink"},
    {"place-religious", "building"},
    {"other-object", "objects"},
};

// Emoji that are symbols rather than things, or that look like a neighbour
// so much that a picture question could not tell them apart.
bool excluded(char32_t cp)
{
    if (cp >= 0x1F550 && cp <= 0x1F567) // clock faces
        return true;
    if (cp >= 0x1F311 && cp <= 0x1F318) // moon phases
        return true;
    if (cp >= 0x1F31A && cp <= 0x1F31D) // moon faces
        return true;
    // clang-format off
    static const QSet<char32_t> single = {
        0x1F68D, 0x1F694, 0x1F696, 0x1F698,          // oncoming vehicles
        0x2660, 0x2665, 0x2666, 0x2663,              // card suits
        0x1F4D7, 0x1F4D8, 0x1F4D9,                   // coloured books
        0x1F4EA, 0x1F4EC, 0x1F4ED,                   // mailbox variants
        0x1F4E8, 0x1F4E9, 0x1F4E4, 0x1F4E5,          // envelope and tray variants
        0x1F50E, 0x1F30E, 0x1F30F, 0x1F4B9, 0x1F4F2, // tilted, rotated, arrowed twins
        0x1F50F, 0x1F510,                            // lock variants
        0x1F6AC, 0x26B0, 0x26B1, 0x1FAA6,            // cigarette and funeral things
        0x1F4B1, 0x1F4B2,                            // currency signs
        0x1F507, 0x1F508, 0x1F509, 0x1F50A, 0x1F515, // speaker volumes, bell with slash
        // animal heads whose whole animal is there too
        0x1F435, 0x1F436, 0x1F431, 0x1F42F, 0x1F434, 0x1F42E, 0x1F437, 0x1F42D, 0x1F430,
        0x1F432, 0x1F43D, 0x1F425,
        // weather twins
        0x1F324, 0x1F325, 0x1F326, 0x26C8, 0x2614, 0x26F1, 0x1F31E, 0x1F32C, 0x26C4,
    };
    // clang-format on
    return single.contains(cp);
}

QString withoutVariationSelector(const QString &s)
{
    QString r = s;
    r.remove(QChar(0xFE0F));
    return r;
}

} // namespace

QList<Emoji> readEmojiTest(const QString &path, const QStringList &groups, QString *error)
{
    QList<Emoji> out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read %1 (Debian package unicode-data)").arg(path);
        return out;
    }
    static const QRegularExpression nameRe(QStringLiteral("E\\d+\\.\\d+\\s+(.*)$"));
    QString group, subgroup;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(QStringLiteral("# group:"))) {
            group = line.mid(8).trimmed();
            continue;
        }
        if (line.startsWith(QStringLiteral("# subgroup:"))) {
            subgroup = line.mid(11).trimmed();
            continue;
        }
        if (line.isEmpty() || line.startsWith(u'#') || !groups.contains(group))
            continue;
        const int semi = line.indexOf(u';');
        const int hash = line.indexOf(u'#');
        if (semi < 0 || hash < semi)
            continue;
        if (line.mid(semi + 1, hash - semi - 1).trimmed() != QStringLiteral("fully-qualified"))
            continue;
        QList<char32_t> cps;
        bool ok = true;
        for (const QString &hex : line.left(semi).split(u' ', Qt::SkipEmptyParts))
            cps.append(char32_t(hex.toUInt(&ok, 16)));
        if (!ok || cps.isEmpty())
            continue;
        QList<char32_t> base;
        for (char32_t c : cps)
            if (c != 0xFE0F)
                base.append(c);
        if (base.size() != 1)
            continue;
        Emoji e;
        e.text = QString::fromUcs4(cps.constData(), cps.size());
        e.codePoint = base.first();
        e.group = group;
        e.subgroup = subgroup;
        const auto m = nameRe.match(line.mid(hash + 1));
        e.englishName = m.hasMatch() ? m.captured(1) : QString();
        out.append(e);
    }
    return out;
}

QHash<QString, QString> readCldrNames(const QString &cldrCommon, const QString &locale)
{
    QHash<QString, QString> names;
    // Derived names first, so a name of the main file wins.
    for (const char *sub : {"annotationsDerived", "annotations"}) {
        QFile f(QStringLiteral("%1/%2/%3.xml").arg(cldrCommon, QLatin1String(sub), locale));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&f);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement ||
                xml.name() != QLatin1String("annotation"))
                continue;
            const auto attrs = xml.attributes();
            if (attrs.value(QLatin1String("type")) != QLatin1String("tts"))
                continue;
            const QString cp =
                withoutVariationSelector(attrs.value(QLatin1String("cp")).toString());
            const QString text = xml.readElementText().trimmed();
            // "↑↑↑" means "inherited", which a base locale never needs.
            if (!text.isEmpty() && text != QStringLiteral("↑↑↑"))
                names.insert(cp, text);
        }
    }
    return names;
}

QHash<QString, QString> readCldrLabels(const QString &cldrCommon, const QString &locale)
{
    QHash<QString, QString> labels;
    QFile f(QStringLiteral("%1/main/%2.xml").arg(cldrCommon, locale));
    if (!f.open(QIODevice::ReadOnly))
        return labels;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("characterLabel")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            labels.insert(type, xml.readElementText().trimmed());
        }
    }
    return labels;
}

Plan makePlan(const Sources &sources, const std::function<bool(char32_t)> &drawable, QString *error)
{
    Plan plan;
    QHash<QString, QHash<QString, QString>> names; // ham -> cp -> name
    for (const Language &lang : allLanguages()) {
        auto n = readCldrNames(sources.cldrCommon, lang.cldr);
        if (n.isEmpty()) {
            plan.leftOut.append(lang.eng);
            continue;
        }
        names.insert(lang.ham, n);
        plan.languages.append(lang);
    }
    if (plan.languages.isEmpty()) {
        *error = QStringLiteral("no CLDR annotations under %1 (Debian package unicode-cldr-core)")
                     .arg(sources.cldrCommon);
        return plan;
    }

    const QStringList groups = {QStringLiteral("Animals & Nature"), QStringLiteral("Food & Drink"),
                                QStringLiteral("Travel & Places"), QStringLiteral("Activities"),
                                QStringLiteral("Objects")};
    const QList<Emoji> catalogue = readEmojiTest(sources.emojiTest, groups, error);
    if (catalogue.isEmpty()) {
        if (error->isEmpty())
            *error = QStringLiteral("no emoji found in %1").arg(sources.emojiTest);
        return plan;
    }

    // Pick the words theme by theme. A word needs a name in every language,
    // and a name that another word already has would make two answers equal.
    QList<QPair<Word, QString>> picked; // word, label type
    QHash<QString, QSet<QString>> taken;
    for (const Theme &theme : kThemes) {
        const QString subgroup = QString::fromUtf8(theme.subgroup);
        for (const Emoji &e : catalogue) {
            if (e.subgroup != subgroup || excluded(e.codePoint) || !drawable(e.codePoint))
                continue;
            const QString key = withoutVariationSelector(e.text);
            Word w{e, {}};
            bool ok = true;
            for (const Language &lang : plan.languages) {
                const QString name = names[lang.ham].value(key);
                if (name.isEmpty() || taken[lang.ham].contains(name.toLower())) {
                    ok = false;
                    break;
                }
                w.names.insert(lang.ham, name);
            }
            if (!ok)
                continue;
            for (const Language &lang : plan.languages)
                taken[lang.ham].insert(w.names[lang.ham].toLower());
            picked.append({w, QString::fromUtf8(theme.label)});
        }
    }

    // Full levels only; the rarest words that do not fill one are dropped.
    const QHash<QString, QString> labels = readCldrLabels(sources.cldrCommon, QStringLiteral("tr"));
    const QLocale turkish(QLocale::Turkish);
    QHash<QString, int> labelUse;
    QList<QString> levelLabels;
    const int count = int(picked.size()) / kWordsPerLevel;
    for (int i = 0; i < count; ++i) {
        Level level;
        level.number = i + 1;
        QHash<QString, int> votes;
        QString best;
        for (int k = 0; k < kWordsPerLevel; ++k) {
            const auto &[word, label] = picked[i * kWordsPerLevel + k];
            level.words.append(word);
            if (++votes[label] > votes.value(best))
                best = label;
        }
        levelLabels.append(best);
        labelUse[best] += 1;
        plan.levels.append(level);
    }
    QHash<QString, int> seen;
    for (int i = 0; i < count; ++i) {
        const QString &type = levelLabels[i];
        QString title = labels.value(type);
        if (title.isEmpty()) {
            title = QStringLiteral("Seviye %1").arg(i + 1);
        } else {
            title = turkish.toUpper(title.left(1)) + title.mid(1);
            if (labelUse.value(type) > 1)
                title += QStringLiteral(" %1").arg(++seen[type]);
        }
        plan.levels[i].title = title;
    }
    return plan;
}

QString levelTitle(const Plan &plan, int number)
{
    if (number >= 1 && number <= plan.levels.size())
        return plan.levels[number - 1].title;
    return QStringLiteral("Seviye %1").arg(number);
}

} // namespace content
