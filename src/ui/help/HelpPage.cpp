#include "ui/help/HelpPage.h"

#include "common/ErrorZone.h"
#include "l10n/Translations.h"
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
    // The shared name is how expandAll() finds the rows, both those of sections and those of
    // questions.
    row->setObjectName(QStringLiteral("expandableRow"));
    // Texts such as "Billing & Subscription" are shown as written, not as shortcuts.
    row->setText(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
    row->setCheckable(true);
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->setCursor(Qt::PointingHandCursor);
    // Sections pass an icon; questions pass none and show only their text.
    if (icon) {
        row->setIcon(MaterialIcons::icon(*icon, theme.colors.primary, 24));
        row->setIconSize(QSize(24, 24));
    }
    QColor hover = theme.colors.onSurface;
    hover.setAlphaF(0.06);
    // An open row needs the combined checked and hover rule. The plain checked rule comes later
    // with the same weight as the hover rule, so without the combination an open row would lose
    // its hover colour.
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
    // The body starts closed, matching the unchecked row. It is hidden explicitly, so it stays
    // hidden when its parent is shown. Listening to toggled instead of clicked lets a change made
    // in code, as in expandAll(), open it too.
    body->setVisible(false);
    QObject::connect(row, &QPushButton::toggled, body, &QWidget::setVisible);
    return row;
}

// The chevron beside an expandable row, turned while open.
IconView *chevron(QWidget *parent, QPushButton *row)
{
    auto *view = new IconView(MaterialIcon::ExpandMore, 24, parent);
    QObject::connect(row, &QPushButton::toggled, view, [view](bool open) {
        view->setIcon(open ? MaterialIcon(0xe5ce) : MaterialIcon::ExpandMore);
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
    : OverlayPage(/*% "Help & Support" */ qtTrId("help_support"), parent)
    , m_isAdministrator(isAdministrator)
    , m_adminPortal(adminPortal)
{
    const ThemeData &theme = ThemeStyle::current();
    setObjectName(QStringLiteral("helpPage"));

    if (isAdministrator) {
        //% "My Tickets"
        auto *myTickets = new QPushButton(qtTrId("my_tickets"), appBar());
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

    //% "How can we help?"
    auto *heading = textLabel(qtTrId("how_can_we_help"), TextRole::HeadlineMedium, m_column);
    heading->setWordWrap(true);
    column->addWidget(heading);
    column->addSpacing(8);
    //% "Browse our frequently asked questions or create a support ticket."
    auto *subtitle = textLabel(qtTrId("help_subtitle"), TextRole::BodyLarge, m_column,
                               theme.colors.onSurfaceVariant);
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);
    column->addSpacing(24);

    m_search = new SearchLineEdit(m_column);
    m_search->setObjectName(QStringLiteral("helpSearchBox"));
    //% "Search the questions"
    m_search->setPlaceholderText(qtTrId("search_help"));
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

    //% "No question matches your search."
    QLabel *noMatches = textLabel(qtTrId("no_faq_matches"), TextRole::BodyLarge, m_column,
                                  theme.colors.onSurfaceVariant);
    noMatches->setObjectName(QStringLiteral("noFaqMatches"));
    noMatches->setWordWrap(true);
    noMatches->setContentsMargins(8, 0, 8, 24);
    m_noMatches = noMatches;
    m_noMatches->hide();
    column->addWidget(m_noMatches);

    const QList<std::tuple<MaterialIcon, QString, QList<QPair<QString, QString>>>> sections = {
        { SupportIcons::rocketLaunch,
          /*% "Getting Started" */ qtTrId("faq_getting_started"),
          { { /*% "How do I connect my CRM?" */ qtTrId("faq_how_connect_crm"),
              /*% "Go to the admin portal (%1), navigate to CRM Connection, and enter your CRM credentials. We currently support Odoo (Community and Enterprise) and Shopify. More integrations are coming soon." */
              qtTrId("faq_how_connect_crm_answer").arg(Translations::adminPortalHost()) },
            { /*% "What CRM systems are supported?" */ qtTrId("faq_what_crm_supported"),
              /*% "We currently support Odoo (Community and Enterprise) and Shopify. More integrations are coming soon." */
              qtTrId("faq_what_crm_supported_answer") },
            { /*% "How do I invite team members?" */ qtTrId("faq_how_invite_team"),
              /*% "In the back office (%1), go to Users and click \"Invite User\". Enter their email address and they will receive an invitation to join your organization." */
              qtTrId("faq_how_invite_team_answer").arg(Translations::adminPortalHost()) } } },
        { SupportIcons::sync,
          /*% "CRM Connection" */ qtTrId("faq_crm_connection"),
          { { /*% "My Odoo connection failed - what should I check?" */ qtTrId("faq_odoo_failed"),
              /*% "Verify that: 1) Your Odoo URL is correct and accessible, 2) Your database name matches exactly, 3) Your credentials are valid, 4) API access is enabled in Odoo." */
              qtTrId("faq_odoo_failed_answer") },
            { /*% "How do I find my Odoo database name?" */ qtTrId("faq_odoo_database"),
              /*% "The database name appears in your Odoo URL after logging in, or you can find it in Settings > Technical > System Parameters." */
              qtTrId("faq_odoo_database_answer") },
            { /*% "Can I connect multiple CRMs?" */ qtTrId("faq_multiple_crm"),
              /*% "Currently, each organization connects to one primary CRM. Contact support if you need multi-CRM connectivity." */
              qtTrId("faq_multiple_crm_answer") } } },
        { SupportIcons::tune,
          /*% "Field Configuration" */ qtTrId("faq_field_config"),
          { { /*% "How do I reorder product fields?" */ qtTrId("faq_reorder_fields"),
              /*% "In the back office (%1), go to Field Configuration. Drag and drop fields to change their order, or click on a field to edit its visibility and display settings." */
              qtTrId("faq_reorder_fields_answer").arg(Translations::adminPortalHost()) },
            { /*% "Can I hide fields from the form?" */ qtTrId("faq_hide_fields"),
              /*% "Yes, in Field Configuration you can toggle visibility for each field. Hidden fields will not appear in the desktop app." */
              qtTrId("faq_hide_fields_answer") },
            { /*% "Why are my CRM fields not showing?" */ qtTrId("faq_fields_not_showing"),
              /*% "Make sure to click \"Sync Fields\" in the back office after connecting your CRM. This fetches the latest field definitions from your CRM system." */
              qtTrId("faq_fields_not_showing_answer") } } },
        { SupportIcons::creditCard,
          /*% "Billing & Subscription" */ qtTrId("faq_billing"),
          { { /*% "How does per-seat pricing work?" */ qtTrId("faq_per_seat_pricing"),
              /*% "You are charged based on the number of active users in your organization. Adding a new user increases your monthly bill; removing users decreases it." */
              qtTrId("faq_per_seat_pricing_answer") },
            { /*% "How do I add more users?" */ qtTrId("faq_add_users"),
              /*% "Invite users through the back office (%1). Your subscription will automatically adjust to include the new seats." */
              qtTrId("faq_add_users_answer").arg(Translations::adminPortalHost()) },
            { /*% "How do I cancel my subscription?" */ qtTrId("faq_cancel_subscription"),
              /*% "Go to Settings in the back office (%1) and click \"Cancel Subscription\". Your access will continue until the end of the current billing period." */
              qtTrId("faq_cancel_subscription_answer").arg(Translations::adminPortalHost()) } } },
        { MaterialIcon::Person,
          /*% "Account Management" */ qtTrId("faq_account"),
          { { /*% "How do I change my password?" */ qtTrId("faq_change_password"),
              /*% "Go to Settings in the back office (%1) and select \"Change Password\". You will need to enter your current password to set a new one." */
              qtTrId("faq_change_password_answer").arg(Translations::adminPortalHost()) },
            { /*% "How do I update my company name?" */ qtTrId("faq_update_company"),
              /*% "In Settings, you can edit your organization display name. This change will be reflected across all team members." */
              qtTrId("faq_update_company_answer") },
            { /*% "How do I delete my account?" */ qtTrId("faq_delete_account"),
              /*% "Contact support to request account deletion. For regular users, this removes only your personal account from the organization. If you are an admin and want to delete the entire organization, please specify that in your request." */
              qtTrId("faq_delete_account_answer") } } },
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
    const QString host = Translations::adminPortalHost();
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
        ThemeStyle::setTextStyle(answerLabel, TextRole::BodyMedium);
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
    auto *icon = new IconView(m_isAdministrator ? SupportIcons::supportAgent : MaterialIcon::Info,
                              32, box);
    icon->setColor(m_isAdministrator ? theme.colors.primary : theme.colors.onSurfaceVariant);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *textColumn = new QVBoxLayout;
    textColumn->setSpacing(4);
    auto *title = textLabel(m_isAdministrator ? /*% "Still need help?" */ qtTrId("still_need_help")
                                              : /*% "Need more help?" */ qtTrId("need_more_help"),
                            TextRole::TitleMedium, box);
    title->setObjectName(QStringLiteral("closingTitle"));
    auto *description = textLabel(
        m_isAdministrator
            ? /*% "Create a support ticket and our team will get back to you." */ qtTrId(
                "still_need_help_desc")
            : /*% "Contact your organization administrator for support." */ qtTrId(
                "need_more_help_desc"),
        TextRole::BodyMedium, box, theme.colors.onSurfaceVariant);
    description->setWordWrap(true);
    textColumn->addWidget(title);
    textColumn->addWidget(description);
    row->addLayout(textColumn, 1);
    if (m_isAdministrator) {
        //% "Create Ticket"
        auto *create = filledButton(qtTrId("create_ticket"), box);
        create->setObjectName(QStringLiteral("helpCreateTicketButton"));
        create->setIcon(MaterialIcons::icon(SupportIcons::add, theme.colors.onPrimary, 20));
        connect(create, &QPushButton::clicked, this, [this] { CreateTicketDialog::show(this); });
        row->addWidget(create, 0, Qt::AlignVCenter);
    }
    return box;
}
