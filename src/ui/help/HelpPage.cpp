#include "ui/help/HelpPage.h"

#include "common/ErrorZone.h"
#include "l10n/AppLocalizations.h"
#include "theme/ThemeStyle.h"
#include "theme/widgets/AppBar.h"
#include "theme/widgets/Card.h"
#include "ui/dialogs/DialogOutcome.h"
#include "ui/help/CreateTicketDialog.h"
#include "ui/help/SupportIcons.h"
#include "ui/help/TicketsPage.h"
#include "ui/icons/IconView.h"
#include "ui/widgets/SearchLineEdit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>

using namespace SupportWidgets;

namespace {

// A row that shows or hides `body` when clicked; its text starts at the left.
QPushButton *expandableRow(QWidget *parent, QWidget *body, const QString &text, int pixelSize,
                           int weight, std::optional<MaterialIcon> icon)
{
    const ThemeData &theme = ThemeStyle::current();
    auto *row = new QPushButton(parent);
    row->setObjectName(QStringLiteral("expandableRow"));
    // Texts such as "Billing & Subscription" are shown as written, not as shortcuts.
    row->setText(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
    row->setCheckable(true);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->setCursor(Qt::PointingHandCursor);
    if (icon) {
        row->setIcon(MaterialIcons::icon(*icon, theme.colors.primary, 24));
        row->setIconSize(QSize(24, 24));
    }
    QColor hover = theme.colors.onSurface;
    hover.setAlphaF(0.06);
    row->setStyleSheet(
        QStringLiteral(
            "QPushButton { text-align: left; border: none; border-radius: 8px; min-height: 44px; "
            "max-height: 44px; background-color: transparent; padding: 0px 8px; font-size: %1px; "
            "font-weight: %2; color: %3; }"
            "QPushButton:hover, QPushButton:checked:hover { background-color: %4; }"
            "QPushButton:checked { background-color: transparent; }")
            .arg(pixelSize)
            .arg(weight)
            .arg(ThemeStyle::css(theme.colors.onSurface), ThemeStyle::css(hover)));
    body->setVisible(false);
    QObject::connect(row, &QPushButton::toggled, body, &QWidget::setVisible);
    return row;
}

// The chevron beside an expandable row, turned while open.
IconView *chevron(QWidget *parent, QPushButton *row)
{
    auto *view = new IconView(MaterialIcon::expandMore, 24, parent);
    QObject::connect(row, &QPushButton::toggled, view, [view](bool open) {
        view->setIcon(open ? MaterialIcon(0xe5ce) : MaterialIcon::expandMore);
    });
    return view;
}

// Whether `text` holds every one of `words`, in any case.
bool holdsEveryWord(const QString &text, const QStringList &words)
{
    return std::all_of(words.begin(), words.end(), [&text](const QString &word) {
        return text.contains(word, Qt::CaseInsensitive);
    });
}

} // namespace

HelpPage::HelpPage(bool isAdministrator, const QUrl &adminPortal, QWidget *parent)
    : OverlayPage(AppLocalizations::of(parent).helpSupport(), parent)
    , m_isAdministrator(isAdministrator)
    , m_adminPortal(adminPortal)
{
    const AppLocalizations texts = AppLocalizations::of(this);
    const ThemeData &theme = ThemeStyle::current();
    setObjectName(QStringLiteral("helpPage"));

    if (isAdministrator) {
        auto *myTickets = new QPushButton(texts.myTickets(), appBar());
        myTickets->setObjectName(QStringLiteral("myTicketsButton"));
        ThemeStyle::setVariant(myTickets, QStringLiteral("text"));
        myTickets->setIcon(MaterialIcons::icon(SupportIcons::list, theme.colors.primary, 20));
        connect(myTickets, &QPushButton::clicked, this, [this] { TicketsPage::open(this); });
        appBar()->addActionWidget(myTickets);
    }

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("helpScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *outer = new QWidget;
    auto *outerLayout = new QHBoxLayout(outer);
    outerLayout->setContentsMargins(24, 24, 24, 32);
    m_column = new QWidget(outer);
    m_column->setMaximumWidth(800);
    outerLayout->addWidget(m_column, 1, Qt::AlignTop);
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *heading = textLabel(texts.howCanWeHelp(), TextRole::headlineMedium, m_column);
    heading->setWordWrap(true);
    column->addWidget(heading);
    column->addSpacing(8);
    auto *subtitle = textLabel(texts.helpSubtitle(), TextRole::bodyLarge, m_column,
                               theme.colors.onSurfaceVariant);
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);
    column->addSpacing(24);

    m_search = new SearchLineEdit(m_column);
    m_search->setObjectName(QStringLiteral("helpSearchBox"));
    m_search->setPlaceholderText(texts.searchHelp());
    m_search->installEventFilter(this);
    connect(m_search, &QLineEdit::textChanged, this, &HelpPage::filterQuestions);
    // Ctrl+F, as in any page one searches.
    auto *find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        m_search->setFocus(Qt::ShortcutFocusReason);
        m_search->selectAll();
    });
    column->addWidget(m_search);
    column->addSpacing(24);

    QLabel *noMatches = textLabel(texts.noFaqMatches(), TextRole::bodyLarge, m_column,
                                  theme.colors.onSurfaceVariant);
    noMatches->setObjectName(QStringLiteral("noFaqMatches"));
    noMatches->setWordWrap(true);
    noMatches->setContentsMargins(8, 0, 8, 24);
    m_noMatches = noMatches;
    m_noMatches->hide();
    column->addWidget(m_noMatches);

    const QList<std::tuple<MaterialIcon, QString, QList<QPair<QString, QString>>>> sections = {
        { SupportIcons::rocketLaunch,
          texts.faqGettingStarted(),
          { { texts.faqHowConnectCrm(), texts.faqHowConnectCrmAnswer() },
            { texts.faqWhatCrmSupported(), texts.faqWhatCrmSupportedAnswer() },
            { texts.faqHowInviteTeam(), texts.faqHowInviteTeamAnswer() } } },
        { SupportIcons::sync,
          texts.faqCrmConnection(),
          { { texts.faqOdooFailed(), texts.faqOdooFailedAnswer() },
            { texts.faqOdooDatabase(), texts.faqOdooDatabaseAnswer() },
            { texts.faqMultipleCrm(), texts.faqMultipleCrmAnswer() } } },
        { SupportIcons::tune,
          texts.faqFieldConfig(),
          { { texts.faqReorderFields(), texts.faqReorderFieldsAnswer() },
            { texts.faqHideFields(), texts.faqHideFieldsAnswer() },
            { texts.faqFieldsNotShowing(), texts.faqFieldsNotShowingAnswer() } } },
        { SupportIcons::creditCard,
          texts.faqBilling(),
          { { texts.faqPerSeatPricing(), texts.faqPerSeatPricingAnswer() },
            { texts.faqAddUsers(), texts.faqAddUsersAnswer() },
            { texts.faqCancelSubscription(), texts.faqCancelSubscriptionAnswer() } } },
        { MaterialIcon::person,
          texts.faqAccount(),
          { { texts.faqChangePassword(), texts.faqChangePasswordAnswer() },
            { texts.faqUpdateCompany(), texts.faqUpdateCompanyAnswer() },
            { texts.faqDeleteAccount(), texts.faqDeleteAccountAnswer() } } },
    };
    // In a layout of their own, so the sections a search hides leave no gaps.
    auto *sectionList = new QVBoxLayout;
    sectionList->setContentsMargins(0, 0, 0, 0);
    sectionList->setSpacing(12);
    for (const auto &[icon, title, items] : sections)
        sectionList->addWidget(section(icon, title, items));
    column->addLayout(sectionList);
    column->addSpacing(24);
    column->addWidget(closingBox());
    column->addStretch(1);

    scroll->setWidget(outer);
    appBar()->followScrolling(scroll);
    contentLayout()->addWidget(scroll, 1);
}

HelpPage *HelpPage::open(QWidget *screen, bool isAdministrator, const QUrl &adminPortal)
{
    if (!screen)
        return nullptr;
    auto *page = new HelpPage(isAdministrator, adminPortal, screen->window());
    page->showOver(screen->window());
    // The page invites to search: the box is ready for typing.
    page->m_search->setFocus(Qt::OtherFocusReason);
    return page;
}

void HelpPage::filterQuestions(const QString &text)
{
    const QStringList words = text.simplified().split(u' ', Qt::SkipEmptyParts);
    bool anyShown = false;
    for (const Section &section : std::as_const(m_sections)) {
        bool sectionShown = false;
        for (const Question &question : section.questions) {
            const bool shown = holdsEveryWord(question.searchText, words);
            question.row->setVisible(shown);
            question.chevron->setVisible(shown);
            question.answer->setVisible(shown && question.row->isChecked());
            sectionShown = sectionShown || shown;
        }
        section.card->setVisible(sectionShown);
        // A search opens the sections it found something in; clearing it
        // leaves them as they are.
        if (sectionShown && !words.isEmpty())
            section.row->setChecked(true);
        anyShown = anyShown || sectionShown;
    }
    m_noMatches->setVisible(!anyShown);
}

void HelpPage::focusFirstQuestion()
{
    for (const Section &section : std::as_const(m_sections)) {
        for (const Question &question : section.questions) {
            if (section.card->isVisible() && question.row->isVisible()) {
                question.row->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }
}

bool HelpPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Down or Enter go from the search to the first question found.
        if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusFirstQuestion();
            return true;
        }
        // Escape empties a search before it closes the page.
        if (key == Qt::Key_Escape && !m_search->text().isEmpty()) {
            m_search->clear();
            return true;
        }
    }
    return OverlayPage::eventFilter(watched, event);
}

QString HelpPage::answerMarkup(const QString &answer) const
{
    QString markup = answer.toHtmlEscaped();
    const QString host = AppLocalizations::adminPortalHost();
    const bool webAddress = m_adminPortal.scheme() == u"https" || m_adminPortal.scheme() == u"http";
    if (!webAddress || host.isEmpty())
        return markup;
    const QString link
        = QStringLiteral("<a href=\"%1\" style=\"color: %2;\">%3</a>")
              .arg(QString::fromUtf8(m_adminPortal.toEncoded()).toHtmlEscaped(),
                   ThemeStyle::css(ThemeStyle::current().colors.primary), host.toHtmlEscaped());
    return markup.replace(host.toHtmlEscaped(), link);
}

void HelpPage::expandAll()
{
    for (QPushButton *row : findChildren<QPushButton *>(QStringLiteral("expandableRow")))
        row->setChecked(true);
    // The answers of questions a search hides stay hidden.
    filterQuestions(m_search->text());
}

QWidget *HelpPage::section(MaterialIcon icon, const QString &title,
                           const QList<QPair<QString, QString>> &items)
{
    const ThemeData &theme = ThemeStyle::current();
    auto *card = new Card(m_column);
    card->setObjectName(QStringLiteral("faqSection"));
    card->setPadding(4);
    auto *layout = new QVBoxLayout(card);
    layout->setSpacing(0);

    // Parented after the section's own row, so rows are found top to bottom.
    auto *body = new QWidget;
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(56, 0, 16, 8);
    bodyLayout->setSpacing(0);
    auto *head = new QHBoxLayout;
    QPushButton *headRow = expandableRow(card, body, title, 16, 500, icon);
    head->addWidget(headRow, 1);
    head->addWidget(chevron(card, headRow));
    head->setContentsMargins(8, 0, 8, 0);
    layout->addLayout(head);
    body->setParent(card);

    Section entry { card, headRow, {} };
    for (const auto &[question, answer] : items) {
        auto *answerLabel = new QLabel(body);
        answerLabel->setObjectName(QStringLiteral("faqAnswer"));
        answerLabel->setTextFormat(Qt::RichText);
        answerLabel->setText(answerMarkup(answer));
        answerLabel->setOpenExternalLinks(true);
        answerLabel->setWordWrap(true);
        answerLabel->setAlignment(Qt::AlignLeft);
        answerLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                             | Qt::LinksAccessibleByKeyboard);
        answerLabel->setContentsMargins(8, 0, 0, 16);
        ThemeStyle::setTextStyle(answerLabel, TextRole::bodyMedium);
        answerLabel->setStyleSheet(
            QStringLiteral("color: %1;").arg(ThemeStyle::css(theme.colors.onSurfaceVariant)));
        auto *questionHead = new QHBoxLayout;
        QPushButton *questionRow
            = expandableRow(body, answerLabel, question, 14, 500, std::nullopt);
        IconView *questionChevron = chevron(body, questionRow);
        questionHead->addWidget(questionRow, 1);
        questionHead->addWidget(questionChevron);
        bodyLayout->addLayout(questionHead);
        bodyLayout->addWidget(answerLabel);
        entry.questions.append({ questionRow, questionChevron, answerLabel,
                                 title + u'\n' + question + u'\n' + answer });
    }
    layout->addWidget(body);
    m_sections.append(entry);
    return card;
}

QWidget *HelpPage::closingBox()
{
    const AppLocalizations texts = AppLocalizations::of(this);
    const ThemeData &theme = ThemeStyle::current();
    auto *box = new QFrame(m_column);
    box->setObjectName(QStringLiteral("closingBox"));
    const QColor background = m_isAdministrator ? withAlpha(theme.colors.primaryContainer, 0.3)
                                                : theme.colors.surfaceContainerLow;
    const QColor border
        = m_isAdministrator ? withAlpha(theme.colors.primary, 0.2) : theme.colors.outlineVariant;
    box->setStyleSheet(
        QStringLiteral("QFrame#closingBox { background-color: %1; border: 1px solid %2; "
                       "border-radius: 12px; }")
            .arg(ThemeStyle::css(background), ThemeStyle::css(border)));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(16);
    auto *icon = new IconView(m_isAdministrator ? SupportIcons::supportAgent : MaterialIcon::info,
                              32, box);
    icon->setColor(m_isAdministrator ? theme.colors.primary : theme.colors.onSurfaceVariant);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *textColumn = new QVBoxLayout;
    textColumn->setSpacing(4);
    auto *title = textLabel(m_isAdministrator ? texts.stillNeedHelp() : texts.needMoreHelp(),
                            TextRole::titleMedium, box);
    title->setObjectName(QStringLiteral("closingTitle"));
    auto *description
        = textLabel(m_isAdministrator ? texts.stillNeedHelpDesc() : texts.needMoreHelpDesc(),
                    TextRole::bodyMedium, box, theme.colors.onSurfaceVariant);
    description->setWordWrap(true);
    textColumn->addWidget(title);
    textColumn->addWidget(description);
    row->addLayout(textColumn, 1);
    if (m_isAdministrator) {
        auto *create = filledButton(texts.createTicket(), box);
        create->setObjectName(QStringLiteral("helpCreateTicketButton"));
        create->setIcon(MaterialIcons::icon(SupportIcons::add, theme.colors.onPrimary, 20));
        connect(create, &QPushButton::clicked, this, [this] { CreateTicketDialog::show(this); });
        row->addWidget(create, 0, Qt::AlignVCenter);
    }
    return box;
}
