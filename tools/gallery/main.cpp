// marbleweft-gallery OUTDIR
//     Renders a sheet of the standard controls in each of the seven colour
//     themes to OUTDIR/theme-<name>.png, offscreen.
// marbleweft-gallery --screens OUTDIR [--theme NAME|all] [--language CODE|all] [--only SCREEN,...]
//     Renders the program's screens and dialogs at 1440 x 900 with data from the
//     fake backend to OUTDIR/<screen>-<theme>-<language>.png (mocha, English
//     unless told otherwise).
// marbleweft-gallery --scheme 0xAARRGGBB [--dark]
//     Prints the Material tonal-spot colour scheme of a seed colour (before
//     this program's own surfaces replace the neutral ones) as one JSON object.

#include "GallerySheet.h"
#ifdef MARBLEWEFT_SCREENS_GALLERY
#include "ScreensGallery.h"
#include "theme/AppThemeType.h"
#endif

#include "theme/AppTheme.h"
#include "theme/ThemeStyle.h"
#include "theme/color/MaterialScheme.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>

namespace {

// Returns the status so that callers can write `return usage()`. Here 2 stands for a wrong command
// line, while renderGallery gives 1 when a folder or picture cannot be written.
int usage()
{
    std::fprintf(
        stderr,
        "usage: marbleweft-gallery OUTDIR\n"
        "       marbleweft-gallery --screens OUTDIR [--theme NAME|all] [--language CODE|all]"
        " [--only SCREEN,...]\n"
        "       marbleweft-gallery --scheme 0xAARRGGBB [--dark]\n");
    return 2;
}

// Works on plain values and needs no QApplication, so main can call it before one exists.
int printScheme(const QString &seedText, bool dark)
{
    // Asks for exactly eight digits, so the alpha part cannot be left out: 0x6750A4 is refused.
    // Eight hex digits also fit 32 bits exactly, which is why toUInt below needs no check.
    static const QRegularExpression argbPattern(QStringLiteral("^0[xX]([0-9a-fA-F]{8})$"));
    const QRegularExpressionMatch match = argbPattern.match(seedText);
    if (!match.hasMatch()) {
        std::fprintf(stderr, "The seed must be written 0xAARRGGBB, for example 0xFF6750A4.\n");
        return 2;
    }
    const auto seed = material::Argb(match.captured(1).toUInt(nullptr, 16));
    nlohmann::ordered_json scheme = nlohmann::ordered_json::object();
    // Pads to eight digits so that leading zeros survive: the value 0x0A0B0C0D would otherwise
    // print as A0B0C0D. Only the digits are put in upper case; the prefix is added afterwards and
    // keeps its small x.
    for (const auto &[role, argb] : material::tonalSpotColors(seed, dark))
        scheme[role] = "0x"
            + QStringLiteral("%1").arg(argb, 8, 16, QLatin1Char('0')).toUpper().toStdString();
    std::cout << scheme.dump(1) << std::endl;
    return 0;
}

// Writes one picture per theme and prints each path once it is saved. The first failure ends the
// run and leaves the earlier pictures in place.
int renderGallery(QApplication &app, const QString &outDir)
{
    if (!QDir().mkpath(outDir)) {
        std::fprintf(stderr, "Cannot create the folder %s\n", qPrintable(outDir));
        return 1;
    }
    QFont font = QApplication::font();
    // Set in pixels, not points, so that the text size does not depend on the screen's resolution.
    font.setPixelSize(14);
    QApplication::setFont(font);

    for (const AppThemeType type : AppThemeTypes::all()) {
        // Applied before the sheet is built, so that its widgets are created in the new theme.
        ThemeStyle::apply(AppTheme::getTheme(type));
        GallerySheet sheet(type);
        sheet.setFixedWidth(1280);
        // With the width fixed, this lets the height follow the content.
        sheet.adjustSize();
        sheet.show();
        sheet.activateWindow();
        // Lets the showing and activation take effect before the focus is set. The second call
        // below then handles the focus change, so that the picture shows the field focused.
        app.processEvents();
        sheet.focusedField()->setFocus(Qt::OtherFocusReason);
        app.processEvents();

        const QString path
            = QDir(outDir).filePath(QStringLiteral("theme-%1.png").arg(AppThemeTypes::name(type)));
        if (!sheet.grab().save(path)) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
        sheet.hide();
    }
    return 0;
}

#ifdef MARBLEWEFT_SCREENS_GALLERY
// `args` starts after "--screens", so the folder comes first and the options follow in pairs. When
// an option is repeated the last one counts.
int runScreens(int &argc, char **argv, const QStringList &args)
{
    if (args.isEmpty() || args.first().startsWith(QLatin1Char('-')))
        return usage();
    QStringList themes { QStringLiteral("mocha") };
    QStringList languages { QStringLiteral("en") };
    QStringList only;
    // Each round takes an option and its value. With "out --theme all --only" the second round
    // starts at 3, finds no index 4 and ends in the usage text.
    for (int i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return usage();
        const QString &value = args[i + 1];
        if (args[i] == QLatin1String("--theme")) {
            // Tested before fromName, since "all" stands for the whole list and not for a theme.
            if (value == QLatin1String("all")) {
                themes.clear();
                for (const AppThemeType type : AppThemeTypes::all())
                    themes << AppThemeTypes::name(type);
            } else if (AppThemeTypes::fromName(value)) {
                themes = { value };
            } else {
                std::fprintf(stderr, "Unknown theme %s\n", qPrintable(value));
                return 2;
            }
        } else if (args[i] == QLatin1String("--language")) {
            // Unlike a theme, a single language code is passed on without a check here.
            languages = value == QLatin1String("all")
                ? QStringList { QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("de"),
                                QStringLiteral("es"), QStringLiteral("pl") }
                : QStringList { value };
        } else if (args[i] == QLatin1String("--only")) {
            // Empty parts are dropped, so "tickets,,feedback," gives two names.
            only = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else {
            return usage();
        }
    }
    // Must come before the QApplication, which picks its platform when constructed. A value set by
    // the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    QFont font = QApplication::font();
    font.setPixelSize(14);
    QApplication::setFont(font);
    return renderScreens(args.first(), themes, languages, only);
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    // Read from argv directly because no QApplication exists yet. Qt has therefore not removed its
    // own options, and one such as -platform ends in the usage text.
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list.append(QString::fromLocal8Bit(argv[i]));
        return list;
    }();

    if (!args.isEmpty() && args.first() == QLatin1String("--scheme")) {
        // The third argument can only be --dark once this has passed, so the size alone tells the
        // mode below.
        if (args.size() < 2 || args.size() > 3
            || (args.size() == 3 && args[2] != QLatin1String("--dark")))
            return usage();
        return printScheme(args[1], args.size() == 3);
    }
#ifdef MARBLEWEFT_SCREENS_GALLERY
    if (!args.isEmpty() && args.first() == QLatin1String("--screens"))
        return runScreens(argc, argv, args.mid(1));
#endif
    // A leading dash is refused so that a mistyped option does not become a folder. A build
    // without the screens gallery also turns --screens away here.
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-')))
        return usage();

    // The sheets are pictures, not windows: render without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return renderGallery(app, args.first());
}
