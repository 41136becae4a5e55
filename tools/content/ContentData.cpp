#include "ContentData.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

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

// A theme is one or more emoji subgroups under one title. Themes that are
// near each other make a family, whose words fill as many full levels as
// they can; a level is titled by the theme most of its words come from.
// Levels take the families in rounds (the first level of each family, then
// the second of those that have two, ...), so the first levels are varied
// and everyday.
struct Theme {
    const char *subgroups; // comma-separated; "country-flag" for the flags
    const char *tr;
    const char *en;
};
struct Family {
    Theme themes[5]; // unused ones stay empty
};
const Family kFamilies[] = {
    {{{"food-fruit,food-vegetable", "Meyve ve sebze", "Fruit and vegetables"},
      {"food-prepared,food-sweet,food-asian,food-marine", "Yemekler", "Dishes"},
      {"drink,dishware", "İçecekler", "Drinks"}}},
    {{{"animal-mammal", "Hayvanlar", "Animals"},
      {"animal-bird,animal-marine,animal-reptile,animal-amphibian,animal-bug",
       "Kuşlar, böcekler ve deniz", "Birds, bugs and sea life"},
      {"plant-flower,plant-other", "Bitkiler", "Plants"}}},
    {{{"country-flag", "Bayraklar", "Flags"}}},
    {{{"transport-ground,transport-water,transport-air", "Taşıtlar", "Vehicles"},
      {"place-building,place-religious,place-other,hotel", "Binalar ve yerler",
       "Buildings and places"}}},
    {{{"person,body-parts", "İnsan ve vücut", "People and the body"},
      {"person-role,person-fantasy", "Meslekler", "Jobs"},
      {"person-sport", "Spor yapan insanlar", "People doing sport"}}},
    {{{"clothing", "Giysiler", "Clothes"},
      {"office,writing,book-paper,mail", "Okul ve ofis", "School and office"},
      {"musical-instrument,music,sound", "Müzik", "Music"},
      {"phone,computer,light & video,money", "Teknoloji", "Technology"}}},
    {{{"sport,game,award-medal", "Spor ve oyunlar", "Sport and games"},
      {"event,arts & crafts", "Şenlik ve el işi", "Celebrations and crafts"}}},
    {{{"sky & weather,place-geographic,place-map", "Hava ve doğa", "Weather and nature"}}},
    {{{"household,time", "Evde", "At home"},
      {"tool,lock,science,medical,other-object", "Aletler", "Tools"}}},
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
        // people told apart only by what they wear or carry, not what they do
        0x1F473, 0x1F472, 0x1F9D5, 0x1F935, 0x1F470, 0x1F930, 0x1FAC3, 0x1FAC4, 0x1F931,
        0x1F9D4, 0x1F471, 0x1F9CF,
        0x1FAE6, // biting lip
    };
    // clang-format on
    return single.contains(cp);
}

// Sequences that only vary another word: a man's or a woman's form of a
// person, a hair style, a family.
bool variantSequence(const QList<uint> &cps)
{
    if (cps.size() < 2)
        return false;
    if (cps.first() == 0x1F468 || cps.first() == 0x1F469)
        return true;
    if (cps == QList<uint>{0x1F9D1, 0x200D, 0x1F384}) // a third Santa
        return true;
    for (uint c : cps)
        if (c == 0x2640 || c == 0x2642 || (c >= 0x1F9B0 && c <= 0x1F9B3) || c == 0x1F91D ||
            c == 0x1F9D2 || c == 0x27A1 || c == 0x1F37C)
            return true;
    return false;
}

QString withoutVariationSelector(const QString &s)
{
    QString r = s;
    r.remove(QChar(0xFE0F));
    return r;
}

// How different two small renderings look, 0 (same) to 255.
int difference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return 255;
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qRed(pa[x]) - qRed(pb[x])) + std::abs(qGreen(pa[x]) - qGreen(pb[x])) +
                   std::abs(qBlue(pa[x]) - qBlue(pb[x]));
    }
    return int(sum / (3 * a.width() * a.height()));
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
        if (std::any_of(cps.begin(), cps.end(),
                        [](char32_t c) { return c >= 0x1F3FB && c <= 0x1F3FF; }))
            continue; // skin tones: the same word again
        Emoji e;
        e.text = QString::fromUcs4(cps.constData(), cps.size());
        e.key = withoutVariationSelector(e.text);
        e.group = group;
        e.subgroup = subgroup;
        const auto m = nameRe.match(line.mid(hash + 1));
        e.englishName = m.hasMatch() ? m.captured(1) : QString();
        if (cps.size() == 2 && cps[0] >= 0x1F1E6 && cps[0] <= 0x1F1FF && cps[1] >= 0x1F1E6 &&
            cps[1] <= 0x1F1FF) {
            e.region = QString(QChar(char16_t(u'A' + (cps[0] - 0x1F1E6)))) +
                       QChar(char16_t(u'A' + (cps[1] - 0x1F1E6)));
        }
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

QHash<QString, QString> readCldrRegions(const QString &cldrCommon, const QString &locale)
{
    QHash<QString, QString> regions;
    QFile f(QStringLiteral("%1/main/%2.xml").arg(cldrCommon, locale));
    if (!f.open(QIODevice::ReadOnly))
        return regions;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("territories")) {
            while (xml.readNextStartElement()) {
                const auto attrs = xml.attributes();
                const QString type = attrs.value(QLatin1String("type")).toString();
                const bool alt = attrs.hasAttribute(QLatin1String("alt"));
                const QString text = xml.readElementText().trimmed();
                if (!alt && !text.isEmpty())
                    regions.insert(type, text);
            }
            break;
        }
    }
    return regions;
}

QHash<QString, qint64> readCldrPopulations(const QString &cldrCommon)
{
    QHash<QString, qint64> population;
    QFile f(cldrCommon + QStringLiteral("/supplemental/supplementalData.xml"));
    if (!f.open(QIODevice::ReadOnly))
        return population;
    QXmlStreamReader xml(&f);
    bool inInfo = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("territoryInfo"))
            inInfo = true;
        else if (token == QXmlStreamReader::EndElement &&
                 xml.name() == QLatin1String("territoryInfo"))
            break;
        else if (inInfo && token == QXmlStreamReader::StartElement &&
                 xml.name() == QLatin1String("territory"))
            population.insert(xml.attributes().value(QLatin1String("type")).toString(),
                              xml.attributes().value(QLatin1String("population")).toLongLong());
    }
    return population;
}

Plan makePlan(const Sources &sources, const PictureProbe &pictures, QString *error)
{
    Plan plan;
    QHash<QString, QHash<QString, QString>> names;   // ham -> key -> name
    QHash<QString, QHash<QString, QString>> regions; // ham -> region -> name
    // The CLDR files are large: every language is read on a thread of its own.
    const QList<Language> all = allLanguages();
    QList<QHash<QString, QString>> allNames(all.size()), allRegions(all.size());
    std::vector<std::thread> readers;
    for (qsizetype i = 0; i < all.size(); ++i)
        readers.emplace_back([&, i] {
            allNames[i] = readCldrNames(sources.cldrCommon, all[i].cldr);
            if (!allNames[i].isEmpty())
                allRegions[i] = readCldrRegions(sources.cldrCommon, all[i].cldr);
        });
    for (std::thread &t : readers)
        t.join();
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (allNames[i].isEmpty()) {
            plan.leftOut.append(all[i].eng);
            continue;
        }
        names.insert(all[i].ham, allNames[i]);
        regions.insert(all[i].ham, allRegions[i]);
        plan.languages.append(all[i]);
    }
    if (plan.languages.isEmpty()) {
        *error = QStringLiteral("no CLDR annotations under %1 (Debian package unicode-cldr-core)")
                     .arg(sources.cldrCommon);
        return plan;
    }

    const QStringList groups = {QStringLiteral("People & Body"), QStringLiteral("Animals & Nature"),
                                QStringLiteral("Food & Drink"),  QStringLiteral("Travel & Places"),
                                QStringLiteral("Activities"),    QStringLiteral("Objects"),
                                QStringLiteral("Flags")};
    QList<Emoji> catalogue = readEmojiTest(sources.emojiTest, groups, error);
    if (catalogue.isEmpty()) {
        if (error->isEmpty())
            *error = QStringLiteral("no emoji found in %1").arg(sources.emojiTest);
        return plan;
    }
    // The flags of the most populous countries first: the rarest are the
    // ones a partial level leaves out.
    const QHash<QString, qint64> population = readCldrPopulations(sources.cldrCommon);
    std::stable_sort(catalogue.begin(), catalogue.end(), [&](const Emoji &a, const Emoji &b) {
        if (a.region.isEmpty() || b.region.isEmpty())
            return false;
        return population.value(a.region) > population.value(b.region);
    });

    auto nameOf = [&](const Language &lang, const Emoji &e) {
        return e.region.isEmpty() ? names[lang.ham].value(e.key)
                                  : regions[lang.ham].value(e.region);
    };

    // Pick the words family by family. A word needs a picture and a name in
    // every language, and a name that another word already has would make
    // two answers equal. Flags go first, so a country keeps its name over a
    // thing of the same name (Turkey and the turkey).
    struct Picked {
        Word word;
        const Theme *theme;
    };
    const int familyCount = int(std::size(kFamilies));
    QList<QList<Picked>> familyWords(familyCount);
    QHash<QString, QSet<QString>> taken;
    QList<QImage> flagLooks;
    QList<int> pickOrder;
    for (int f = 0; f < familyCount; ++f)
        if (QLatin1String(kFamilies[f].themes[0].subgroups) == QLatin1String("country-flag"))
            pickOrder.prepend(f);
        else
            pickOrder.append(f);
    for (int f : std::as_const(pickOrder)) {
        for (const Theme &theme : kFamilies[f].themes) {
            if (!theme.subgroups)
                break;
            for (const QString &subgroup : QString::fromUtf8(theme.subgroups).split(u',')) {
                for (const Emoji &e : std::as_const(catalogue)) {
                    if (e.subgroup != subgroup)
                        continue;
                    const QList<uint> cps = e.key.toUcs4();
                    if ((cps.size() == 1 && excluded(cps.first())) || variantSequence(cps) ||
                        !pictures.drawable(e))
                        continue;
                    Word w{e, {}};
                    bool ok = true;
                    for (const Language &lang : std::as_const(plan.languages)) {
                        const QString name = nameOf(lang, e);
                        if (name.isEmpty() || taken[lang.ham].contains(name.toLower())) {
                            ok = false;
                            break;
                        }
                        w.names.insert(lang.ham, name);
                    }
                    if (!ok)
                        continue;
                    if (!e.region.isEmpty()) {
                        // Two flags that look alike (France and Réunion,
                        // Indonesia and Monaco) cannot both be answers.
                        const QImage look = pictures.thumbnail(e);
                        if (std::any_of(flagLooks.begin(), flagLooks.end(),
                                        [&](const QImage &o) { return difference(o, look) < 12; }))
                            continue;
                        flagLooks.append(look);
                    }
                    for (const Language &lang : std::as_const(plan.languages))
                        taken[lang.ham].insert(w.names[lang.ham].toLower());
                    familyWords[f].append({w, &theme});
                }
            }
        }
    }

    // Full levels only, in rounds over the families; the last words of a
    // family that do not fill a level are left out.
    struct Cut {
        const Theme *theme;
        QList<Word> words;
    };
    QList<Cut> cuts;
    for (int round = 0;; ++round) {
        bool any = false;
        for (int f = 0; f < familyCount; ++f) {
            const QList<Picked> &words = familyWords[f];
            if ((round + 1) * kWordsPerLevel > words.size())
                continue;
            any = true;
            Cut cut;
            QHash<const Theme *, int> votes;
            cut.theme = words[round * kWordsPerLevel].theme;
            for (int k = 0; k < kWordsPerLevel; ++k) {
                const Picked &p = words[round * kWordsPerLevel + k];
                cut.words.append(p.word);
                if (++votes[p.theme] > votes.value(cut.theme))
                    cut.theme = p.theme;
            }
            cuts.append(cut);
        }
        if (!any)
            break;
    }
    QHash<const Theme *, int> uses, seen;
    for (const Cut &c : std::as_const(cuts))
        uses[c.theme] += 1;
    for (const Cut &c : std::as_const(cuts)) {
        Level level;
        level.number = int(plan.levels.size()) + 1;
        level.title = QString::fromUtf8(c.theme->tr);
        level.titleEn = QString::fromUtf8(c.theme->en);
        if (uses.value(c.theme) > 1) {
            const int n = ++seen[c.theme];
            level.title += QStringLiteral(" %1").arg(n);
            level.titleEn += QStringLiteral(" %1").arg(n);
        }
        level.words = c.words;
        plan.levels.append(level);
    }
    return plan;
}

QString levelTitle(const Plan &plan, int number, int built)
{
    if (number >= 1 && number <= std::min<int>(built, int(plan.levels.size())))
        return plan.levels[number - 1].title;
    return QStringLiteral("Seviye %1").arg(number);
}

} // namespace content
