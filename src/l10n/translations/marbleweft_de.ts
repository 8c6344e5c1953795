<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name></name>
    <message id="images">
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message id="optional_count" numerus="yes">
        <source>Optional (%n)</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation>
            <numerusform>Optional (%n)</numerusform>
            <numerusform>Optional (%n)</numerusform>
        </translation>
    </message>
    <message id="field_required">
        <source>This field is required</source>
        <translation>Dieses Feld ist erforderlich</translation>
    </message>
    <message id="validation_required_fields_missing">
        <source>Please fill in all required fields before saving</source>
        <translation>Bitte füllen Sie vor dem Speichern alle Pflichtfelder aus</translation>
    </message>
    <message id="logout">
        <source>Logout</source>
        <translation>Abmelden</translation>
    </message>
    <message id="email">
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message id="sign_in">
        <source>Sign In</source>
        <translation>Anmelden</translation>
    </message>
    <message id="register">
        <source>Register</source>
        <translation>Registrieren</translation>
    </message>
    <message id="full_name">
        <source>Full Name</source>
        <translation>Vollständiger Name</translation>
    </message>
    <message id="please_enter_email">
        <source>Please enter your email</source>
        <translation>Bitte geben Sie Ihre E-Mail-Adresse ein</translation>
    </message>
    <message id="please_enter_valid_email">
        <source>Please enter a valid email</source>
        <translation>Bitte geben Sie eine gültige E-Mail-Adresse ein</translation>
    </message>
    <message id="please_enter_password">
        <source>Please enter your password</source>
        <translation>Bitte geben Sie Ihr Passwort ein</translation>
    </message>
    <message id="please_enter_name">
        <source>Please enter your name</source>
        <translation>Bitte geben Sie Ihren Namen ein</translation>
    </message>
    <message id="sign_in_with">
        <source>Sign in with %1</source>
        <translation>Mit %1 anmelden</translation>
    </message>
    <message id="current_product">
        <source>Current product</source>
        <translation>Aktuelles Produkt</translation>
    </message>
    <message id="untitled">
        <source>Untitled</source>
        <translation>Ohne Titel</translation>
    </message>
    <message id="add_product">
        <source>Add Product</source>
        <translation>Produkt hinzufügen</translation>
    </message>
    <message id="tooltip_save_product">
        <source>Save current product to your CRM</source>
        <translation>Aktuelles Produkt im Katalog anlegen</translation>
    </message>
    <message id="tooltip_save_all_products">
        <source>Save all products to your CRM</source>
        <translation>Alle Produkte im Katalog anlegen</translation>
    </message>
    <message id="tooltip_clear_all_products">
        <source>Clear all products data</source>
        <translation>Daten aller Produkte löschen</translation>
    </message>
    <message id="tooltip_clear_field">
        <source>Clear field</source>
        <translation>Feld leeren</translation>
    </message>
    <message id="tooltip_send_feedback">
        <source>Send feedback</source>
        <translation>Feedback senden</translation>
    </message>
    <message id="tooltip_show_tutorial">
        <source>Show tutorial</source>
        <translation>Tutorial anzeigen</translation>
    </message>
    <message id="tooltip_pause_clipboard">
        <source>Pause clipboard monitoring</source>
        <translation>Zwischenablage pausieren</translation>
    </message>
    <message id="tooltip_resume_clipboard">
        <source>Resume clipboard monitoring</source>
        <translation>Zwischenablage fortsetzen</translation>
    </message>
    <message id="tooltip_no_product_data">
        <source>No product data to save</source>
        <translation>Keine Produktdaten zum Speichern</translation>
    </message>
    <message id="close">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation>OK</translation>
    </message>
    <message id="done">
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>Design</translation>
    </message>
    <message id="choose_theme">
        <source>Choose Theme</source>
        <translation>Design wählen</translation>
    </message>
    <message id="about">
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message id="version">
        <source>Version %1</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation>Version %1</translation>
    </message>
    <message id="confirm_action">
        <source>Confirm Action</source>
        <translation>Aktion bestätigen</translation>
    </message>
    <message id="confirm_clear_all">
        <source>Are you sure you want to clear all data?</source>
        <translation>Möchten Sie wirklich alle Daten löschen?</translation>
    </message>
    <message id="link_copied">
        <source>Link copied to clipboard</source>
        <translation>Link in die Zwischenablage kopiert</translation>
    </message>
    <message id="download_update">
        <source>Download Update</source>
        <translation>Update herunterladen</translation>
    </message>
    <message id="update_banner_text">
        <source>A new version (%1) is available. Please download the latest version from the website.</source>
        <translation>Eine neue Version (%1) ist verfügbar. Bitte laden Sie die neueste Version von der Website herunter.</translation>
    </message>
    <message id="update_browser_opened">
        <source>A new version is available. Your browser should have opened the download page.</source>
        <translation>Eine neue Version ist verfügbar. Ihr Browser sollte die Download-Seite geöffnet haben.</translation>
    </message>
    <message id="update_copy_link">
        <source>A new version is available. Please copy the link below to download:</source>
        <translation>Eine neue Version ist verfügbar. Bitte kopieren Sie den folgenden Link, um sie herunterzuladen:</translation>
    </message>
    <message id="update_paste_in_browser">
        <source>If the webpage did not open, please copy this link and paste it in your browser.</source>
        <translation>Falls sich die Webseite nicht geöffnet hat, kopieren Sie bitte diesen Link und fügen Sie ihn in Ihren Browser ein.</translation>
    </message>
    <message id="dismiss">
        <source>Dismiss</source>
        <translation>Ausblenden</translation>
    </message>
    <message id="copy_link">
        <source>Copy link</source>
        <translation>Link kopieren</translation>
    </message>
    <message id="extraction_failed">
        <source>Extraction failed: %1</source>
        <translation type="vanished">Extraktion fehlgeschlagen: %1</translation>
    </message>
    <message id="clip">
        <source>Clip</source>
        <translation>Anlegen</translation>
    </message>
    <message id="clip_all">
        <source>Clip All</source>
        <translation>Alle anlegen</translation>
    </message>
    <message id="clear_all">
        <source>Clear All</source>
        <translation>Alle löschen</translation>
    </message>
    <message id="delete">
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message id="fetch_product_data">
        <source>Fetch product data</source>
        <translation>Produktdaten abrufen</translation>
    </message>
    <message id="product_data_found_ai">
        <source>Product data extracted (AI: %1)</source>
        <translation>Produktdaten extrahiert (KI: %1)</translation>
    </message>
    <message id="product_data_found_rule_based">
        <source>Product data extracted (rule-based)</source>
        <translation>Produktdaten extrahiert (regelbasiert)</translation>
    </message>
    <message id="product_data_found_ai_fallback">
        <source>AI unavailable: %1. Used rule-based extraction.</source>
        <translation>KI nicht verfügbar: %1. Regelbasierte Extraktion verwendet.</translation>
    </message>
    <message id="no_product_data_found">
        <source>No product data found at this URL</source>
        <translation type="vanished">Unter dieser URL wurden keine Produktdaten gefunden</translation>
    </message>
    <message id="extracting_product_data">
        <source>Extracting product data…</source>
        <translation type="vanished">Produktdaten werden extrahiert…</translation>
    </message>
    <message id="no_crm_admin">
        <source>No CRM connection configured. Please connect to %1 to configure your CRM connection.</source>
        <translation>Keine CRM-Verbindung konfiguriert. Bitte rufen Sie %1 auf, um Ihre CRM-Verbindung zu konfigurieren.</translation>
    </message>
    <message id="no_crm_user">
        <source>Please contact your admin to configure a CRM connection.</source>
        <translation>Bitte wenden Sie sich an Ihren Administrator, um eine CRM-Verbindung einzurichten.</translation>
    </message>
    <message id="configure_crm">
        <source>Configure CRM</source>
        <translation>CRM konfigurieren</translation>
    </message>
    <message id="crm_login">
        <source>CRM Login</source>
        <translation>CRM-Anmeldung</translation>
    </message>
    <message id="crm_login_description">
        <source>Enter your CRM credentials to access product data. Your credentials are stored securely on this device.</source>
        <translation>Geben Sie Ihre CRM-Zugangsdaten ein, um auf Produktdaten zuzugreifen. Ihre Zugangsdaten werden sicher auf diesem Gerät gespeichert.</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>Benutzername</translation>
    </message>
    <message id="username_required">
        <source>Please enter your username</source>
        <translation>Bitte geben Sie Ihren Benutzernamen ein</translation>
    </message>
    <message id="password_required">
        <source>Please enter your password</source>
        <translation>Bitte geben Sie Ihr Passwort ein</translation>
    </message>
    <message id="connect_to_crm">
        <source>Connect to CRM</source>
        <translation>Mit CRM verbinden</translation>
    </message>
    <message id="shopify_login_description">
        <source>Connect with your Shopify staff account to access product data. You will be redirected to Shopify to authorize access.</source>
        <translation>Verbinden Sie sich mit Ihrem Shopify-Mitarbeiterkonto, um auf Produktdaten zuzugreifen. Sie werden zu Shopify weitergeleitet, um den Zugriff zu autorisieren.</translation>
    </message>
    <message id="connect_with_shopify">
        <source>Connect with Shopify</source>
        <translation>Mit Shopify verbinden</translation>
    </message>
    <message id="connecting">
        <source>Connecting...</source>
        <translation>Verbindung wird hergestellt...</translation>
    </message>
    <message id="search_fields">
        <source>Search fields...</source>
        <translation>Felder durchsuchen...</translation>
    </message>
    <message id="required_fields">
        <source>Required fields</source>
        <translation>Pflichtfelder</translation>
    </message>
    <message id="other_fields">
        <source>Other fields</source>
        <translation>Weitere Felder</translation>
    </message>
    <message id="attribute_name">
        <source>Attribute Name</source>
        <translation>Attributname</translation>
    </message>
    <message id="attribute_values">
        <source>Attribute Values (comma separated)</source>
        <translation>Attributwerte (durch Kommas getrennt)</translation>
    </message>
    <message id="add_attribute">
        <source>Add Attribute</source>
        <translation>Attribut hinzufügen</translation>
    </message>
    <message id="clipboard_image_hint">
        <source>If the copied image doesn&apos;t appear, please try using a different browser</source>
        <translation>Falls das kopierte Bild nicht erscheint, versuchen Sie es bitte mit einem anderen Browser</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="refresh">
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message id="session_expired">
        <source>Session Expired</source>
        <translation>Sitzung abgelaufen</translation>
    </message>
    <message id="session_expired_message">
        <source>Your session has expired. Please log in again.</source>
        <translation>Ihre Sitzung ist abgelaufen. Bitte melden Sie sich erneut an.</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message id="app_name">
        <source>Marbleweft</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation>Marbleweft</translation>
    </message>
    <message id="app_subtitle">
        <source>Multi-CRM Product Management</source>
        <translation>Multi-CRM-Produktverwaltung</translation>
    </message>
    <message id="tutorial_welcome_title">
        <source>Welcome to Marbleweft</source>
        <translation>Willkommen bei Marbleweft</translation>
    </message>
    <message id="tutorial_welcome_desc">
        <source>To use the application, simply copy the data - text or images - you need to create your product. This data can come from anywhere: PDFs, Excel sheets, documents, webpages. Make sure the monitoring is running.</source>
        <translation>Um die Anwendung zu nutzen, kopieren Sie einfach die Daten – Texte oder Bilder –, die Sie zum Anlegen Ihres Produkts benötigen. Diese Daten können von überall stammen: PDFs, Excel-Tabellen, Dokumente, Webseiten. Achten Sie darauf, dass die Überwachung läuft.</translation>
    </message>
    <message id="tutorial_privacy_warning_title">
        <source>Privacy Warning</source>
        <translation>Datenschutzhinweis</translation>
    </message>
    <message id="tutorial_privacy_warning_desc">
        <source>Be careful, everything you copy will be recorded here. Your sensitive data might become visible so pause the monitoring with this button.</source>
        <translation>Vorsicht: Alles, was Sie kopieren, wird hier erfasst. Ihre sensiblen Daten könnten sichtbar werden – pausieren Sie die Überwachung daher mit dieser Schaltfläche.</translation>
    </message>
    <message id="tutorial_clipboard_items_title">
        <source>Clipboard Items</source>
        <translation>Einträge der Zwischenablage</translation>
    </message>
    <message id="tutorial_clipboard_items_desc">
        <source>Copied text appears here. Click an item to select it, then click a form field to paste automatically.</source>
        <translation>Kopierter Text erscheint hier. Klicken Sie auf einen Eintrag, um ihn auszuwählen, und dann auf ein Formularfeld, um ihn automatisch einzufügen.</translation>
    </message>
    <message id="tutorial_product_list_title">
        <source>Product List</source>
        <translation>Produktliste</translation>
    </message>
    <message id="tutorial_product_list_desc">
        <source>Your products appear here. Click any product card to edit it in the form panel.</source>
        <translation>Hier erscheinen Ihre Produkte. Klicken Sie auf eine Produktkarte, um das Produkt im Formularbereich zu bearbeiten.</translation>
    </message>
    <message id="tutorial_add_product_title">
        <source>Add New Product</source>
        <translation>Neues Produkt hinzufügen</translation>
    </message>
    <message id="tutorial_add_product_desc">
        <source>Create a new product. The form on the right will be ready for input.</source>
        <translation>Legen Sie ein neues Produkt an. Das Formular auf der rechten Seite ist dann bereit für Ihre Eingaben.</translation>
    </message>
    <message id="tutorial_product_form_title">
        <source>Product Form</source>
        <translation>Produktformular</translation>
    </message>
    <message id="tutorial_product_form_desc">
        <source>Fill in product details here. Required fields are marked and must be completed before saving.</source>
        <translation>Geben Sie hier die Produktdetails ein. Pflichtfelder sind gekennzeichnet und müssen vor dem Speichern ausgefüllt werden.</translation>
    </message>
    <message id="tutorial_save_product_title">
        <source>Save Product</source>
        <translation>Produkt speichern</translation>
    </message>
    <message id="tutorial_save_product_desc">
        <source>Save the current product to your CRM. Ensure all required fields are filled.</source>
        <translation>Speichern Sie das aktuelle Produkt in Ihrem CRM. Stellen Sie sicher, dass alle Pflichtfelder ausgefüllt sind.</translation>
    </message>
    <message id="tutorial_save_all_title">
        <source>Save All Products</source>
        <translation>Alle Produkte speichern</translation>
    </message>
    <message id="tutorial_save_all_desc">
        <source>Save all products in your list to the CRM at once.</source>
        <translation>Speichern Sie alle Produkte Ihrer Liste auf einmal im CRM.</translation>
    </message>
    <message id="tutorial_help_title">
        <source>Need Help?</source>
        <translation>Brauchen Sie Hilfe?</translation>
    </message>
    <message id="tutorial_help_desc">
        <source>Click this button anytime to replay the tutorial. Happy cataloging!</source>
        <translation>Klicken Sie jederzeit auf diese Schaltfläche, um das Tutorial erneut abzuspielen. Viel Spaß beim Katalogisieren!</translation>
    </message>
    <message id="tutorial_next">
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message id="tutorial_done">
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message id="tutorial_skip">
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message id="tutorial_i_understand">
        <source>I Understand</source>
        <translation>Ich verstehe</translation>
    </message>
    <message id="tutorial_got_it">
        <source>Got it</source>
        <translation>Verstanden</translation>
    </message>
    <message id="tutorial_url_extraction_title">
        <source>URL Product Extraction</source>
        <translation>Produktextraktion aus URLs</translation>
    </message>
    <message id="tutorial_url_extraction_desc">
        <source>Copy a product URL from any website and Marbleweft will automatically try to extract product data (name, price, images, specifications). Note: This feature uses web scraping and results may be imprecise or incomplete depending on the website structure.</source>
        <translation>Kopieren Sie die URL eines Produkts von einer beliebigen Website, und Marbleweft versucht automatisch, die Produktdaten (Name, Preis, Bilder, technische Daten) zu extrahieren. Hinweis: Diese Funktion nutzt Web-Scraping; je nach Aufbau der Website können die Ergebnisse ungenau oder unvollständig sein.</translation>
    </message>
    <message id="clear_copy_board">
        <source>Clear copy board</source>
        <translation>Zwischenablage leeren</translation>
    </message>
    <message id="or_sign_in_with">
        <source>Or sign in with</source>
        <translation>Oder anmelden mit</translation>
    </message>
    <message id="or_register_with">
        <source>Or register with</source>
        <translation>Oder registrieren mit</translation>
    </message>
    <message id="register_with">
        <source>Register with %1</source>
        <translation>Mit %1 registrieren</translation>
    </message>
    <message id="error_loading_providers">
        <source>Error loading providers</source>
        <translation>Fehler beim Laden der Anbieter</translation>
    </message>
    <message id="no_oauth_providers_configured">
        <source>No OAuth providers configured</source>
        <translation type="vanished">Keine OAuth-Anbieter konfiguriert</translation>
    </message>
    <message id="please_use_email_password">
        <source>Please use email/password authentication</source>
        <translation type="vanished">Bitte verwenden Sie die Anmeldung mit E-Mail und Passwort</translation>
    </message>
    <message id="remember_me">
        <source>Remember me for 30 days</source>
        <translation>30 Tage angemeldet bleiben</translation>
    </message>
    <message id="data_processing_consent">
        <source>Data Processing Consent</source>
        <translation>Einwilligung zur Datenverarbeitung</translation>
    </message>
    <message id="technical_required">
        <source>Technical (Required)</source>
        <translation>Technisch (erforderlich)</translation>
    </message>
    <message id="technical_description">
        <source>Essential data processing for the service to function.</source>
        <translation>Für den Betrieb des Dienstes unerlässliche Datenverarbeitung.</translation>
    </message>
    <message id="analytics_optional">
        <source>Analytics (Optional)</source>
        <translation>Analyse (optional)</translation>
    </message>
    <message id="analytics_description">
        <source>Anonymized usage data to improve the app.</source>
        <translation>Anonymisierte Nutzungsdaten zur Verbesserung der App.</translation>
    </message>
    <message id="marketing_optional">
        <source>Marketing (Optional)</source>
        <translation>Marketing (optional)</translation>
    </message>
    <message id="marketing_description">
        <source>Receive product updates and promotional communications.</source>
        <translation>Produktneuigkeiten und Werbemitteilungen erhalten.</translation>
    </message>
    <message id="consent_dialog_title">
        <source>Data Preferences</source>
        <translation>Datenschutzeinstellungen</translation>
    </message>
    <message id="consent_dialog_description">
        <source>Please review and confirm your data processing preferences. You can change these at any time in Settings.</source>
        <translation>Bitte prüfen und bestätigen Sie Ihre Einstellungen zur Datenverarbeitung. Sie können diese jederzeit in den Einstellungen ändern.</translation>
    </message>
    <message id="consent_technical_description">
        <source>Required for login, security, and app functionality.</source>
        <translation>Erforderlich für Anmeldung, Sicherheit und Funktionsfähigkeit der App.</translation>
    </message>
    <message id="consent_analytics_description">
        <source>Usage data helps us improve features and fix bugs.</source>
        <translation>Nutzungsdaten helfen uns, Funktionen zu verbessern und Fehler zu beheben.</translation>
    </message>
    <message id="consent_marketing_description">
        <source>Product updates, tips, and promotional offers.</source>
        <translation>Produktneuigkeiten, Tipps und Werbeangebote.</translation>
    </message>
    <message id="consent_save">
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message id="manage_consent">
        <source>Data Preferences</source>
        <translation>Datenschutzeinstellungen</translation>
    </message>
    <message id="auth_failed">
        <source>Authentication failed</source>
        <translation>Authentifizierung fehlgeschlagen</translation>
    </message>
    <message id="help_support">
        <source>Help &amp; Support</source>
        <translation>Hilfe &amp; Support</translation>
    </message>
    <message id="my_tickets">
        <source>My Tickets</source>
        <translation>Meine Tickets</translation>
    </message>
    <message id="how_can_we_help">
        <source>How can we help?</source>
        <translation>Wie können wir helfen?</translation>
    </message>
    <message id="help_subtitle">
        <source>Browse our frequently asked questions or create a support ticket.</source>
        <translation>Durchsuchen Sie unsere häufig gestellten Fragen oder erstellen Sie ein Support-Ticket.</translation>
    </message>
    <message id="still_need_help">
        <source>Still need help?</source>
        <translation>Brauchen Sie noch Hilfe?</translation>
    </message>
    <message id="still_need_help_desc">
        <source>Create a support ticket and our team will get back to you.</source>
        <translation>Erstellen Sie ein Support-Ticket, und unser Team meldet sich bei Ihnen.</translation>
    </message>
    <message id="need_more_help">
        <source>Need more help?</source>
        <translation>Brauchen Sie weitere Hilfe?</translation>
    </message>
    <message id="need_more_help_desc">
        <source>Contact your organization administrator for support.</source>
        <translation>Wenden Sie sich für Unterstützung an den Administrator Ihrer Organisation.</translation>
    </message>
    <message id="create_ticket">
        <source>Create Ticket</source>
        <translation>Ticket erstellen</translation>
    </message>
    <message id="faq_getting_started">
        <source>Getting Started</source>
        <translation>Erste Schritte</translation>
    </message>
    <message id="faq_how_connect_crm">
        <source>How do I connect my CRM?</source>
        <translation>Wie verbinde ich mein CRM?</translation>
    </message>
    <message id="faq_how_connect_crm_answer">
        <source>Go to the admin portal (%1), navigate to CRM Connection, and enter your CRM credentials. We currently support Odoo (Community and Enterprise) and Shopify. More integrations are coming soon.</source>
        <translation>Öffnen Sie das Admin-Portal (%1), navigieren Sie zu CRM-Verbindung und geben Sie Ihre CRM-Zugangsdaten ein. Derzeit unterstützen wir Odoo (Community und Enterprise) und Shopify. Weitere Integrationen folgen in Kürze.</translation>
    </message>
    <message id="faq_what_crm_supported">
        <source>What CRM systems are supported?</source>
        <translation>Welche CRM-Systeme werden unterstützt?</translation>
    </message>
    <message id="faq_what_crm_supported_answer">
        <source>We currently support Odoo (Community and Enterprise) and Shopify. More integrations are coming soon.</source>
        <translation>Derzeit unterstützen wir Odoo (Community und Enterprise) und Shopify. Weitere Integrationen folgen in Kürze.</translation>
    </message>
    <message id="faq_how_invite_team">
        <source>How do I invite team members?</source>
        <translation>Wie lade ich Teammitglieder ein?</translation>
    </message>
    <message id="faq_how_invite_team_answer">
        <source>In the back office (%1), go to Users and click &quot;Invite User&quot;. Enter their email address and they will receive an invitation to join your organization.</source>
        <translation>Gehen Sie im Backoffice (%1) zu Benutzer und klicken Sie auf „Benutzer einladen“. Geben Sie die E-Mail-Adresse ein, und die Person erhält eine Einladung, Ihrer Organisation beizutreten.</translation>
    </message>
    <message id="faq_crm_connection">
        <source>CRM Connection</source>
        <translation>CRM-Verbindung</translation>
    </message>
    <message id="faq_odoo_failed">
        <source>My Odoo connection failed - what should I check?</source>
        <translation>Meine Odoo-Verbindung ist fehlgeschlagen – was sollte ich prüfen?</translation>
    </message>
    <message id="faq_odoo_failed_answer">
        <source>Verify that: 1) Your Odoo URL is correct and accessible, 2) Your database name matches exactly, 3) Your credentials are valid, 4) API access is enabled in Odoo.</source>
        <translation>Prüfen Sie, ob: 1) Ihre Odoo-URL korrekt und erreichbar ist, 2) der Datenbankname genau übereinstimmt, 3) Ihre Zugangsdaten gültig sind, 4) der API-Zugriff in Odoo aktiviert ist.</translation>
    </message>
    <message id="faq_odoo_database">
        <source>How do I find my Odoo database name?</source>
        <translation>Wie finde ich den Namen meiner Odoo-Datenbank?</translation>
    </message>
    <message id="faq_odoo_database_answer">
        <source>The database name appears in your Odoo URL after logging in, or you can find it in Settings &gt; Technical &gt; System Parameters.</source>
        <translation>Der Datenbankname erscheint nach der Anmeldung in Ihrer Odoo-URL, oder Sie finden ihn unter Einstellungen &gt; Technisch &gt; Systemparameter.</translation>
    </message>
    <message id="faq_multiple_crm">
        <source>Can I connect multiple CRMs?</source>
        <translation>Kann ich mehrere CRMs verbinden?</translation>
    </message>
    <message id="faq_multiple_crm_answer">
        <source>Currently, each organization connects to one primary CRM. Contact support if you need multi-CRM connectivity.</source>
        <translation>Derzeit verbindet sich jede Organisation mit einem primären CRM. Wenden Sie sich an den Support, wenn Sie mehrere CRMs anbinden möchten.</translation>
    </message>
    <message id="faq_field_config">
        <source>Field Configuration</source>
        <translation>Feldkonfiguration</translation>
    </message>
    <message id="faq_reorder_fields">
        <source>How do I reorder product fields?</source>
        <translation>Wie ändere ich die Reihenfolge der Produktfelder?</translation>
    </message>
    <message id="faq_reorder_fields_answer">
        <source>In the back office (%1), go to Field Configuration. Drag and drop fields to change their order, or click on a field to edit its visibility and display settings.</source>
        <translation>Gehen Sie im Backoffice (%1) zu Feldkonfiguration. Ziehen Sie die Felder per Drag-and-drop, um ihre Reihenfolge zu ändern, oder klicken Sie auf ein Feld, um seine Sichtbarkeit und Anzeigeeinstellungen zu bearbeiten.</translation>
    </message>
    <message id="faq_hide_fields">
        <source>Can I hide fields from the form?</source>
        <translation>Kann ich Felder im Formular ausblenden?</translation>
    </message>
    <message id="faq_hide_fields_answer">
        <source>Yes, in Field Configuration you can toggle visibility for each field. Hidden fields will not appear in the desktop app.</source>
        <translation>Ja, in der Feldkonfiguration können Sie die Sichtbarkeit jedes Felds ein- und ausschalten. Ausgeblendete Felder erscheinen nicht in der Desktop-App.</translation>
    </message>
    <message id="faq_fields_not_showing">
        <source>Why are my CRM fields not showing?</source>
        <translation>Warum werden meine CRM-Felder nicht angezeigt?</translation>
    </message>
    <message id="faq_fields_not_showing_answer">
        <source>Make sure to click &quot;Sync Fields&quot; in the back office after connecting your CRM. This fetches the latest field definitions from your CRM system.</source>
        <translation>Klicken Sie nach dem Verbinden Ihres CRM im Backoffice auf „Felder synchronisieren“. Dadurch werden die neuesten Felddefinitionen aus Ihrem CRM-System abgerufen.</translation>
    </message>
    <message id="faq_billing">
        <source>Billing &amp; Subscription</source>
        <translation>Abrechnung &amp; Abonnement</translation>
    </message>
    <message id="faq_per_seat_pricing">
        <source>How does per-seat pricing work?</source>
        <translation>Wie funktioniert die Abrechnung pro Benutzer?</translation>
    </message>
    <message id="faq_per_seat_pricing_answer">
        <source>You are charged based on the number of active users in your organization. Adding a new user increases your monthly bill; removing users decreases it.</source>
        <translation>Die Kosten richten sich nach der Anzahl aktiver Benutzer in Ihrer Organisation. Ein neuer Benutzer erhöht Ihre monatliche Rechnung, das Entfernen von Benutzern senkt sie.</translation>
    </message>
    <message id="faq_add_users">
        <source>How do I add more users?</source>
        <translation>Wie füge ich weitere Benutzer hinzu?</translation>
    </message>
    <message id="faq_add_users_answer">
        <source>Invite users through the back office (%1). Your subscription will automatically adjust to include the new seats.</source>
        <translation>Laden Sie Benutzer über das Backoffice (%1) ein. Ihr Abonnement wird automatisch um die neuen Plätze erweitert.</translation>
    </message>
    <message id="faq_cancel_subscription">
        <source>How do I cancel my subscription?</source>
        <translation>Wie kündige ich mein Abonnement?</translation>
    </message>
    <message id="faq_cancel_subscription_answer">
        <source>Go to Settings in the back office (%1) and click &quot;Cancel Subscription&quot;. Your access will continue until the end of the current billing period.</source>
        <translation>Gehen Sie im Backoffice (%1) zu Einstellungen und klicken Sie auf „Abonnement kündigen“. Ihr Zugang bleibt bis zum Ende des aktuellen Abrechnungszeitraums bestehen.</translation>
    </message>
    <message id="faq_account">
        <source>Account Management</source>
        <translation>Kontoverwaltung</translation>
    </message>
    <message id="faq_change_password">
        <source>How do I change my password?</source>
        <translation>Wie ändere ich mein Passwort?</translation>
    </message>
    <message id="faq_change_password_answer">
        <source>Go to Settings in the back office (%1) and select &quot;Change Password&quot;. You will need to enter your current password to set a new one.</source>
        <translation>Gehen Sie im Backoffice (%1) zu Einstellungen und wählen Sie „Passwort ändern“. Sie müssen Ihr aktuelles Passwort eingeben, um ein neues festzulegen.</translation>
    </message>
    <message id="faq_update_company">
        <source>How do I update my company name?</source>
        <translation>Wie ändere ich den Namen meines Unternehmens?</translation>
    </message>
    <message id="faq_update_company_answer">
        <source>In Settings, you can edit your organization display name. This change will be reflected across all team members.</source>
        <translation>In den Einstellungen können Sie den Anzeigenamen Ihrer Organisation bearbeiten. Die Änderung gilt für alle Teammitglieder.</translation>
    </message>
    <message id="faq_delete_account">
        <source>How do I delete my account?</source>
        <translation>Wie lösche ich mein Konto?</translation>
    </message>
    <message id="faq_delete_account_answer">
        <source>Contact support to request account deletion. For regular users, this removes only your personal account from the organization. If you are an admin and want to delete the entire organization, please specify that in your request.</source>
        <translation>Wenden Sie sich an den Support, um die Löschung Ihres Kontos zu beantragen. Bei normalen Benutzern wird nur Ihr persönliches Konto aus der Organisation entfernt. Wenn Sie Administrator sind und die gesamte Organisation löschen möchten, geben Sie dies bitte in Ihrer Anfrage an.</translation>
    </message>
    <message id="my_support_tickets">
        <source>My Support Tickets</source>
        <translation>Meine Support-Tickets</translation>
    </message>
    <message id="new_ticket">
        <source>New Ticket</source>
        <translation>Neues Ticket</translation>
    </message>
    <message id="filter">
        <source>Filter:</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation>Filter:</translation>
    </message>
    <message id="filter_all">
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message id="filter_open">
        <source>Open</source>
        <translation>Offen</translation>
    </message>
    <message id="filter_in_progress">
        <source>In Progress</source>
        <translation>In Bearbeitung</translation>
    </message>
    <message id="filter_awaiting_reply">
        <source>Awaiting Reply</source>
        <translation>Antwort ausstehend</translation>
    </message>
    <message id="filter_resolved">
        <source>Resolved</source>
        <translation>Gelöst</translation>
    </message>
    <message id="no_tickets_filter">
        <source>No tickets match this filter</source>
        <translation>Keine Tickets entsprechen diesem Filter</translation>
    </message>
    <message id="no_tickets_yet">
        <source>No support tickets yet</source>
        <translation>Noch keine Support-Tickets</translation>
    </message>
    <message id="no_tickets_desc">
        <source>Create a ticket when you need help</source>
        <translation>Erstellen Sie ein Ticket, wenn Sie Hilfe benötigen</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>Erneut versuchen</translation>
    </message>
    <message id="reply_needed">
        <source>Reply needed</source>
        <translation>Antwort erforderlich</translation>
    </message>
    <message id="failed_load_tickets">
        <source>Failed to load tickets</source>
        <translation>Tickets konnten nicht geladen werden</translation>
    </message>
    <message id="ticket_number">
        <source>Ticket #</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation>Ticket #</translation>
    </message>
    <message id="ticket_details">
        <source>Ticket Details</source>
        <translation>Ticketdetails</translation>
    </message>
    <message id="created">
        <source>Created</source>
        <translation>Erstellt am</translation>
    </message>
    <message id="support_label">
        <source>Support</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation>Support</translation>
    </message>
    <message id="you_label">
        <source>You</source>
        <translation>Sie</translation>
    </message>
    <message id="type_reply">
        <source>Type your reply...</source>
        <translation>Antwort eingeben...</translation>
    </message>
    <message id="send">
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message id="sending">
        <source>Sending...</source>
        <translation>Wird gesendet...</translation>
    </message>
    <message id="ticket_closed_message">
        <source>This ticket is closed and cannot receive replies</source>
        <translation>Dieses Ticket ist geschlossen und kann keine Antworten mehr erhalten</translation>
    </message>
    <message id="reply_sent">
        <source>Reply sent successfully</source>
        <translation>Antwort erfolgreich gesendet</translation>
    </message>
    <message id="failed_send_reply">
        <source>Failed to send reply</source>
        <translation>Antwort konnte nicht gesendet werden</translation>
    </message>
    <message id="ticket_not_found">
        <source>Ticket not found</source>
        <translation>Ticket nicht gefunden</translation>
    </message>
    <message id="failed_load_ticket">
        <source>Failed to load ticket</source>
        <translation>Ticket konnte nicht geladen werden</translation>
    </message>
    <message id="today_at">
        <source>Today at</source>
        <translation>Heute um</translation>
    </message>
    <message id="yesterday_at">
        <source>Yesterday at</source>
        <translation>Gestern um</translation>
    </message>
    <message id="create_support_ticket">
        <source>Create Support Ticket</source>
        <translation>Support-Ticket erstellen</translation>
    </message>
    <message id="category">
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message id="subject">
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message id="subject_hint">
        <source>Brief summary of your issue</source>
        <translation>Kurze Zusammenfassung Ihres Anliegens</translation>
    </message>
    <message id="subject_required">
        <source>Please enter a subject</source>
        <translation>Bitte geben Sie einen Betreff ein</translation>
    </message>
    <message id="subject_min_length">
        <source>Subject must be at least 5 characters</source>
        <translation>Der Betreff muss mindestens 5 Zeichen lang sein</translation>
    </message>
    <message id="subject_max_length">
        <source>Subject must be %1 characters or less</source>
        <translation>Der Betreff darf höchstens %1 Zeichen lang sein</translation>
    </message>
    <message id="message">
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message id="message_hint">
        <source>Describe your issue in detail...</source>
        <translation>Beschreiben Sie Ihr Anliegen ausführlich...</translation>
    </message>
    <message id="message_required">
        <source>Please enter a message</source>
        <translation>Bitte geben Sie eine Nachricht ein</translation>
    </message>
    <message id="message_min_length">
        <source>Message must be at least 20 characters</source>
        <translation>Die Nachricht muss mindestens 20 Zeichen lang sein</translation>
    </message>
    <message id="ticket_created">
        <source>Support ticket created successfully</source>
        <translation>Support-Ticket erfolgreich erstellt</translation>
    </message>
    <message id="ticket_create_failed">
        <source>Failed to create ticket. Please try again.</source>
        <translation>Ticket konnte nicht erstellt werden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message id="confirm_password">
        <source>Confirm Password</source>
        <translation>Passwort bestätigen</translation>
    </message>
    <message id="please_confirm_password">
        <source>Please confirm your password</source>
        <translation>Bitte bestätigen Sie Ihr Passwort</translation>
    </message>
    <message id="passwords_do_not_match">
        <source>Passwords do not match</source>
        <translation>Die Passwörter stimmen nicht überein</translation>
    </message>
    <message id="email_already_registered">
        <source>This email is already registered.</source>
        <translation>Diese E-Mail-Adresse ist bereits registriert.</translation>
    </message>
    <message id="email_or_password_incorrect">
        <source>Email or password incorrect.</source>
        <translation>E-Mail oder Passwort falsch.</translation>
    </message>
    <message id="create_account">
        <source>Create Account</source>
        <translation>Konto erstellen</translation>
    </message>
    <message id="password_min_12_chars">
        <source>Password must be at least 12 characters long</source>
        <translation>Das Passwort muss mindestens 12 Zeichen lang sein</translation>
    </message>
    <message id="password_too_common">
        <source>This password is too common. Please choose a more unique password.</source>
        <translation>Dieses Passwort ist zu verbreitet. Bitte wählen Sie ein ausgefalleneres Passwort.</translation>
    </message>
    <message id="password_repeating_chars">
        <source>Password cannot have more than 2 identical characters in a row</source>
        <translation>Das Passwort darf nicht mehr als 2 gleiche Zeichen hintereinander enthalten</translation>
    </message>
    <message id="password_sequential_numbers">
        <source>Password cannot have more than 3 sequential numbers</source>
        <translation>Das Passwort darf nicht mehr als 3 aufeinanderfolgende Ziffern enthalten</translation>
    </message>
    <message id="two_factor_title">
        <source>Two-Factor Authentication</source>
        <translation>Zwei-Faktor-Authentifizierung</translation>
    </message>
    <message id="two_factor_enter_code">
        <source>Verification Code</source>
        <translation>Bestätigungscode</translation>
    </message>
    <message id="two_factor_enter_authenticator">
        <source>Enter the code from your authenticator app</source>
        <translation>Geben Sie den Code aus Ihrer Authenticator-App ein</translation>
    </message>
    <message id="two_factor_code_sent">
        <source>A verification code has been sent to your email</source>
        <translation>Ein Bestätigungscode wurde an Ihre E-Mail-Adresse gesendet</translation>
    </message>
    <message id="two_factor_verify">
        <source>Verify</source>
        <translation>Bestätigen</translation>
    </message>
    <message id="two_factor_invalid_code">
        <source>Invalid verification code. Please try again.</source>
        <translation>Ungültiger Bestätigungscode. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message id="two_factor_back_to_login">
        <source>Back to Login</source>
        <translation>Zurück zur Anmeldung</translation>
    </message>
    <message id="general_info">
        <source>General Information</source>
        <translation type="vanished">Allgemeine Informationen</translation>
    </message>
    <message id="attributes">
        <source>Attributes</source>
        <translation type="vanished">Attribute</translation>
    </message>
    <message id="optional">
        <source>Optional</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation type="vanished">Optional</translation>
    </message>
    <message id="no_optional_fields">
        <source>No optional fields</source>
        <translation type="vanished">Keine optionalen Felder</translation>
    </message>
    <message id="login">
        <source>Login</source>
        <translation type="vanished">Anmeldung</translation>
    </message>
    <message id="sign_in_with_email">
        <source>Sign in with Email</source>
        <translation type="vanished">Mit E-Mail anmelden</translation>
    </message>
    <message id="back_to_oauth">
        <source>Back to OAuth</source>
        <translation type="vanished">Zurück zu OAuth</translation>
    </message>
    <message id="password_min_length">
        <source>Password must be at least 8 characters</source>
        <translation type="vanished">Das Passwort muss mindestens 8 Zeichen lang sein</translation>
    </message>
    <message id="no_oauth_providers">
        <source>No OAuth providers configured</source>
        <translation type="vanished">Keine OAuth-Anbieter konfiguriert</translation>
    </message>
    <message id="use_email_password">
        <source>Please use email/password authentication</source>
        <translation type="vanished">Bitte verwenden Sie die Anmeldung mit E-Mail und Passwort</translation>
    </message>
    <message id="products">
        <source>Products</source>
        <translation type="vanished">Produkte</translation>
    </message>
    <message id="search_products">
        <source>Search products...</source>
        <translation type="vanished">Produkte suchen...</translation>
    </message>
    <message id="create_product">
        <source>Create Product</source>
        <translation type="vanished">Produkt erstellen</translation>
    </message>
    <message id="update_product">
        <source>Update Product</source>
        <translation type="vanished">Produkt aktualisieren</translation>
    </message>
    <message id="delete_product">
        <source>Delete Product</source>
        <translation type="vanished">Produkt löschen</translation>
    </message>
    <message id="product_name">
        <source>Product Name</source>
        <translation type="vanished">Produktname</translation>
    </message>
    <message id="product_category">
        <source>Product Category</source>
        <translation type="vanished">Produktkategorie</translation>
    </message>
    <message id="sales_price">
        <source>Sales Price</source>
        <translation type="vanished">Verkaufspreis</translation>
    </message>
    <message id="product_type">
        <source>Product Type</source>
        <translation type="vanished">Produkttyp</translation>
    </message>
    <message id="brand">
        <source>Brand</source>
        <translation type="vanished">Marke</translation>
    </message>
    <message id="modify">
        <source>Modify</source>
        <translation type="vanished">Ändern</translation>
    </message>
    <message id="ai_setup_in_progress">
        <source>AI setup in progress</source>
        <translation type="vanished">KI-Einrichtung läuft</translation>
    </message>
    <message id="fetching_product_data">
        <source>Fetching product data...</source>
        <translation type="vanished">Produktdaten werden abgerufen...</translation>
    </message>
    <message id="product_data_found">
        <source>Product data found</source>
        <translation type="vanished">Produktdaten gefunden</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation type="vanished">Speichern</translation>
    </message>
    <message id="confirm">
        <source>Confirm</source>
        <translation type="vanished">Bestätigen</translation>
    </message>
    <message id="edit">
        <source>Edit</source>
        <translation type="vanished">Bearbeiten</translation>
    </message>
    <message id="add">
        <source>Add</source>
        <translation type="vanished">Hinzufügen</translation>
    </message>
    <message id="clear">
        <source>Clear</source>
        <translation type="vanished">Leeren</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation type="vanished">Suchen</translation>
    </message>
    <message id="error">
        <source>Error</source>
        <translation type="vanished">Fehler</translation>
    </message>
    <message id="success">
        <source>Success</source>
        <translation type="vanished">Erfolg</translation>
    </message>
    <message id="loading">
        <source>Loading...</source>
        <translation type="vanished">Wird geladen...</translation>
    </message>
    <message id="english">
        <source>English</source>
        <translation type="vanished">Englisch</translation>
    </message>
    <message id="french">
        <source>French</source>
        <translation type="vanished">Französisch</translation>
    </message>
    <message id="german">
        <source>German</source>
        <translation type="vanished">Deutsch</translation>
    </message>
    <message id="spanish">
        <source>Spanish</source>
        <translation type="vanished">Spanisch</translation>
    </message>
    <message id="polish">
        <source>Polish</source>
        <translation type="vanished">Polnisch</translation>
    </message>
    <message id="tutorial_clipboard_monitoring_title">
        <source>Clipboard Monitoring</source>
        <translation type="vanished">Überwachung der Zwischenablage</translation>
    </message>
    <message id="tutorial_clipboard_monitoring_desc">
        <source>Pause or resume clipboard monitoring. When active, copied text and images appear automatically in the panels.</source>
        <translation type="vanished">Halten Sie die Überwachung der Zwischenablage an oder setzen Sie sie fort. Wenn sie aktiv ist, erscheinen kopierte Texte und Bilder automatisch in den Bereichen.</translation>
    </message>
    <message id="sign_in_with_provider">
        <source>Sign in with %1</source>
        <translation type="vanished">Mit %1 anmelden</translation>
    </message>
    <message id="register_mode">
        <source>Register</source>
        <translation type="vanished">Registrieren</translation>
    </message>
    <message id="sign_in_mode">
        <source>Sign In</source>
        <translation type="vanished">Anmelden</translation>
    </message>
    <message id="password_requirements">
        <source>Password must be at least 12 characters. No more than 2 identical characters in a row. No more than 3 sequential numbers.</source>
        <translation type="vanished">Das Passwort muss mindestens 12 Zeichen lang sein. Nicht mehr als 2 gleiche Zeichen hintereinander. Nicht mehr als 3 aufeinanderfolgende Ziffern.</translation>
    </message>
    <message id="product_fallback_name">
        <source>Product</source>
        <translation>Produkt</translation>
    </message>
    <message id="save_success_title">
        <source>Success</source>
        <translation>Erfolgreich</translation>
    </message>
    <message id="product_saved_successfully">
        <source>Product saved successfully</source>
        <translation>Produkt erfolgreich angelegt</translation>
    </message>
    <message id="error_saving_product">
        <source>Error saving product %1</source>
        <translation>Fehler beim Anlegen des Produkts %1</translation>
    </message>
    <message id="product_number">
        <source>Product %1</source>
        <translation>Produkt %1</translation>
    </message>
    <message id="all_products_saved_successfully" numerus="yes">
        <source>All %n product(s) saved successfully!</source>
        <translation>
            <numerusform>%n Produkt erfolgreich angelegt!</numerusform>
            <numerusform>Alle %n Produkte erfolgreich angelegt!</numerusform>
        </translation>
    </message>
    <message id="products_saved_successfully" numerus="yes">
        <source>%n product(s) saved successfully.</source>
        <translation>
            <numerusform>%n Produkt erfolgreich angelegt.</numerusform>
            <numerusform>%n Produkte erfolgreich angelegt.</numerusform>
        </translation>
    </message>
    <message id="save_partial_title">
        <source>Partial Success</source>
        <translation>Teilweise erfolgreich</translation>
    </message>
    <message id="products_failed" numerus="yes">
        <source>%n failed:</source>
        <translation>
            <numerusform>%n fehlgeschlagen:</numerusform>
            <numerusform>%n fehlgeschlagen:</numerusform>
        </translation>
    </message>
    <message id="failed_products_remain">
        <source>Failed products remain in the list.</source>
        <translation>Nicht angelegte Produkte bleiben in der Liste.</translation>
    </message>
    <message id="save_error_title">
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message id="products_failed_to_save" numerus="yes">
        <source>Failed to save %n product(s):</source>
        <translation>
            <numerusform>%n Produkt konnte nicht angelegt werden:</numerusform>
            <numerusform>%n Produkte konnten nicht angelegt werden:</numerusform>
        </translation>
    </message>
    <message id="and_n_more" numerus="yes">
        <source>...and %n more</source>
        <translation>
            <numerusform>...und %n weiterer</numerusform>
            <numerusform>...und %n weitere</numerusform>
        </translation>
    </message>
    <message id="ticket_status_open">
        <source>Open</source>
        <translation>Offen</translation>
    </message>
    <message id="ticket_status_in_progress">
        <source>In Progress</source>
        <translation>In Bearbeitung</translation>
    </message>
    <message id="ticket_status_awaiting_reply">
        <source>Awaiting Reply</source>
        <translation>Wartet auf Antwort</translation>
    </message>
    <message id="ticket_status_resolved">
        <source>Resolved</source>
        <translation>Gelöst</translation>
    </message>
    <message id="ticket_status_closed">
        <source>Closed</source>
        <translation>Geschlossen</translation>
    </message>
    <message id="ticket_category_general">
        <source>General Question</source>
        <translation>Allgemeine Frage</translation>
    </message>
    <message id="ticket_category_technical">
        <source>Technical Issue</source>
        <translation>Technisches Problem</translation>
    </message>
    <message id="ticket_category_billing">
        <source>Billing</source>
        <translation>Abrechnung</translation>
    </message>
    <message id="ticket_category_feature_request">
        <source>Feature Request</source>
        <translation>Funktionswunsch</translation>
    </message>
    <message id="ticket_category_bug_report">
        <source>Bug Report</source>
        <translation>Fehlermeldung</translation>
    </message>
    <message id="ticket_priority_low">
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message id="ticket_priority_medium">
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message id="ticket_priority_high">
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message id="ticket_age_minutes" numerus="yes">
        <source>%nm ago</source>
        <translation>
            <numerusform>vor %n Min.</numerusform>
            <numerusform>vor %n Min.</numerusform>
        </translation>
    </message>
    <message id="ticket_age_hours" numerus="yes">
        <source>%nh ago</source>
        <translation>
            <numerusform>vor %n Std.</numerusform>
            <numerusform>vor %n Std.</numerusform>
        </translation>
    </message>
    <message id="ticket_age_yesterday">
        <source>Yesterday</source>
        <translation>Gestern</translation>
    </message>
    <message id="ticket_age_days" numerus="yes">
        <source>%nd ago</source>
        <translation>
            <numerusform>vor %n Tag</numerusform>
            <numerusform>vor %n Tagen</numerusform>
        </translation>
    </message>
    <message id="theme_name_ocean">
        <source>Ocean</source>
        <translation>Ozean</translation>
    </message>
    <message id="theme_name_sage">
        <source>Sage</source>
        <translation>Salbei</translation>
    </message>
    <message id="theme_name_mocha">
        <source>Mocha</source>
        <translation>Mokka</translation>
    </message>
    <message id="theme_name_slate">
        <source>Slate</source>
        <translation>Schiefer</translation>
    </message>
    <message id="theme_name_rose">
        <source>Rose</source>
        <translation>Rosé</translation>
    </message>
    <message id="theme_name_amethyst">
        <source>Amethyst</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation>Amethyst</translation>
    </message>
    <message id="theme_name_midnight">
        <source>Dark Mode</source>
        <translation>Dunkelmodus</translation>
    </message>
    <message id="theme_description_ocean">
        <source>Calm cyan tones</source>
        <translation>Ruhige Cyantöne</translation>
    </message>
    <message id="theme_description_sage">
        <source>Soft green tones</source>
        <translation>Sanfte Grüntöne</translation>
    </message>
    <message id="theme_description_mocha">
        <source>Warm brown tones</source>
        <translation>Warme Brauntöne</translation>
    </message>
    <message id="theme_description_slate">
        <source>Neutral gray tones</source>
        <translation>Neutrale Grautöne</translation>
    </message>
    <message id="theme_description_rose">
        <source>Soft pink tones</source>
        <translation>Sanfte Rosatöne</translation>
    </message>
    <message id="theme_description_amethyst">
        <source>Rich purple tones</source>
        <translation>Satte Violetttöne</translation>
    </message>
    <message id="theme_description_midnight">
        <source>Easy on the eyes</source>
        <translation>Schont die Augen</translation>
    </message>
    <message id="feedback_title">
        <source>Send Feedback</source>
        <translation>Feedback senden</translation>
    </message>
    <message id="feedback_send">
        <source>Send Feedback</source>
        <translation>Feedback senden</translation>
    </message>
    <message id="feedback_rate_question">
        <source>How would you rate your experience?</source>
        <translation>Wie bewerten Sie Ihre Erfahrung?</translation>
    </message>
    <message id="feedback_tell_more">
        <source>Tell us more (optional)</source>
        <translation>Erzählen Sie uns mehr (optional)</translation>
    </message>
    <message id="feedback_comment_placeholder">
        <source>What do you like? What could be improved?</source>
        <translation>Was gefällt Ihnen? Was könnte besser werden?</translation>
    </message>
    <message id="feedback_thanks">
        <source>Thank you for your feedback!</source>
        <translation>Vielen Dank für Ihr Feedback!</translation>
    </message>
    <message id="feedback_failed">
        <source>Failed to submit feedback. Please try again.</source>
        <translation>Das Feedback konnte nicht gesendet werden. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message id="logout_anyway">
        <source>Log out anyway</source>
        <translation type="vanished">Trotzdem abmelden</translation>
    </message>
    <message id="logout_unsaved_work_title">
        <source>Unsaved Work</source>
        <translation type="vanished">Nicht gespeicherte Arbeit</translation>
    </message>
    <message id="logout_unsaved_products_title">
        <source>Unsaved Products</source>
        <translation type="vanished">Nicht angelegte Produkte</translation>
    </message>
    <message id="logout_unsaved_work_message">
        <source>You began to fill in the product. Are you sure you want to disconnect? You will lose your work.</source>
        <translation type="vanished">Sie haben begonnen, das Produkt auszufüllen. Möchten Sie sich wirklich abmelden? Ihre Arbeit geht verloren.</translation>
    </message>
    <message id="logout_unsaved_products_message" numerus="yes">
        <source>You have %n unsaved product(s). They will be lost if you log out.</source>
        <translation type="vanished">
            <numerusform>Sie haben %n nicht angelegtes Produkt. Es geht verloren, wenn Sie sich abmelden.</numerusform>
            <numerusform>Sie haben %n nicht angelegte Produkte. Sie gehen verloren, wenn Sie sich abmelden.</numerusform>
        </translation>
    </message>
    <message id="loading_app">
        <source>Loading Marbleweft...</source>
        <translation>Marbleweft wird geladen...</translation>
    </message>
    <message id="remove_product">
        <source>Remove product</source>
        <translation>Produkt entfernen</translation>
    </message>
    <message id="attributes_header">
        <source>Attributes</source>
        <translation>Attribute</translation>
    </message>
    <message id="search_choices">
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message id="unknown_error">
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message id="user_fallback_name">
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message id="about_title">
        <source>About Marbleweft</source>
        <translation>Über Marbleweft</translation>
    </message>
    <message id="about_rights">
        <source>© Marbleweft. All rights reserved.</source>
        <translation>© Marbleweft. Alle Rechte vorbehalten.</translation>
    </message>
    <message id="error_unexpected">
        <source>An unexpected error occurred. Please try again.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message id="error_invalid_request">
        <source>Invalid request. Please check your input.</source>
        <translation>Ungültige Anfrage. Bitte prüfen Sie Ihre Eingaben.</translation>
    </message>
    <message id="error_invalid_credentials">
        <source>Invalid email or password. Please try again.</source>
        <translation>Ungültige E-Mail-Adresse oder ungültiges Passwort. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message id="error_access_denied">
        <source>Access denied. You don&apos;t have permission.</source>
        <translation>Zugriff verweigert. Ihnen fehlt die Berechtigung.</translation>
    </message>
    <message id="error_service_not_found">
        <source>Service not found. Please try again later.</source>
        <translation>Dienst nicht gefunden. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message id="error_email_registered">
        <source>This email is already registered.</source>
        <translation>Diese E-Mail-Adresse ist bereits registriert.</translation>
    </message>
    <message id="error_check_input">
        <source>Please check your input and try again.</source>
        <translation>Bitte prüfen Sie Ihre Eingaben und versuchen Sie es erneut.</translation>
    </message>
    <message id="error_too_many_attempts">
        <source>Too many attempts. Please wait a moment.</source>
        <translation>Zu viele Versuche. Bitte warten Sie einen Moment.</translation>
    </message>
    <message id="error_connection_timed_out">
        <source>Connection timed out. Please check your internet.</source>
        <translation>Zeitüberschreitung der Verbindung. Bitte prüfen Sie Ihre Internetverbindung.</translation>
    </message>
    <message id="error_certificate">
        <source>Security certificate error.</source>
        <translation>Fehler im Sicherheitszertifikat.</translation>
    </message>
    <message id="error_invalid_response">
        <source>Invalid response from server.</source>
        <translation>Ungültige Antwort vom Server.</translation>
    </message>
    <message id="error_request_cancelled">
        <source>Request was cancelled.</source>
        <translation>Die Anfrage wurde abgebrochen.</translation>
    </message>
    <message id="error_unable_to_connect">
        <source>Unable to connect. Please check your internet.</source>
        <translation>Keine Verbindung möglich. Bitte prüfen Sie Ihre Internetverbindung.</translation>
    </message>
    <message id="error_connection">
        <source>Connection error. Please try again.</source>
        <translation>Verbindungsfehler. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message id="error_server">
        <source>Server error. Please try again later.</source>
        <translation>Serverfehler. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message id="search_help">
        <source>Search the questions</source>
        <translation>Fragen durchsuchen</translation>
    </message>
    <message id="no_faq_matches">
        <source>No question matches your search.</source>
        <translation>Keine Frage passt zu Ihrer Suche.</translation>
    </message>
    <message id="invitation_code">
        <source>Invitation code</source>
        <translation>Einladungscode</translation>
    </message>
    <message id="invitation_code_required">
        <source>Please enter your invitation code</source>
        <translation>Bitte geben Sie Ihren Einladungscode ein</translation>
    </message>
    <message id="products_restored_one">
        <source>%1 product restored</source>
        <translation type="vanished">%1 Produkt wiederhergestellt</translation>
    </message>
    <message id="products_restored_few">
        <source>%1 products restored</source>
        <translation type="vanished">%1 Produkte wiederhergestellt</translation>
    </message>
    <message id="products_restored_many">
        <source>%1 products restored</source>
        <translation type="vanished">%1 Produkte wiederhergestellt</translation>
    </message>
    <message id="products_restored_other">
        <source>%1 products restored</source>
        <translation type="vanished">%1 Produkte wiederhergestellt</translation>
    </message>
    <message id="session_stopped_saving_title">
        <source>Saving interrupted</source>
        <translation>Speichern unterbrochen</translation>
    </message>
    <message id="saved_before_session_expired_one">
        <source>%1 product was created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation type="vanished">%1 Produkt wurde angelegt, bevor die Sitzung abgelaufen ist. Die übrigen Produkte bleiben für Ihre nächste Anmeldung erhalten.</translation>
    </message>
    <message id="saved_before_session_expired_few">
        <source>%1 products were created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation type="vanished">%1 Produkte wurden angelegt, bevor die Sitzung abgelaufen ist. Die übrigen Produkte bleiben für Ihre nächste Anmeldung erhalten.</translation>
    </message>
    <message id="saved_before_session_expired_many">
        <source>%1 products were created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation type="vanished">%1 Produkte wurden angelegt, bevor die Sitzung abgelaufen ist. Die übrigen Produkte bleiben für Ihre nächste Anmeldung erhalten.</translation>
    </message>
    <message id="saved_before_session_expired_other">
        <source>%1 products were created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation type="vanished">%1 Produkte wurden angelegt, bevor die Sitzung abgelaufen ist. Die übrigen Produkte bleiben für Ihre nächste Anmeldung erhalten.</translation>
    </message>
    <message id="logout_kept_title">
        <source>Log out?</source>
        <translation>Abmelden?</translation>
    </message>
    <message id="logout_kept_message_one">
        <source>%1 product not yet created stays in your list and waits for your next sign-in.</source>
        <translation type="vanished">%1 noch nicht angelegtes Produkt bleibt in Ihrer Liste und wartet auf Ihre nächste Anmeldung.</translation>
    </message>
    <message id="logout_kept_message_few">
        <source>%1 products not yet created stay in your list and wait for your next sign-in.</source>
        <translation type="vanished">%1 noch nicht angelegte Produkte bleiben in Ihrer Liste und warten auf Ihre nächste Anmeldung.</translation>
    </message>
    <message id="logout_kept_message_many">
        <source>%1 products not yet created stay in your list and wait for your next sign-in.</source>
        <translation type="vanished">%1 noch nicht angelegte Produkte bleiben in Ihrer Liste und warten auf Ihre nächste Anmeldung.</translation>
    </message>
    <message id="logout_kept_message_other">
        <source>%1 products not yet created stay in your list and wait for your next sign-in.</source>
        <translation type="vanished">%1 noch nicht angelegte Produkte bleiben in Ihrer Liste und warten auf Ihre nächste Anmeldung.</translation>
    </message>
    <message id="fetch_waiting">
        <source>Waiting to be read</source>
        <translation>Wartet auf das Einlesen</translation>
    </message>
    <message id="fetch_reading">
        <source>Reading the page…</source>
        <translation>Seite wird eingelesen…</translation>
    </message>
    <message id="fetch_cancelled">
        <source>Reading cancelled</source>
        <translation>Einlesen abgebrochen</translation>
    </message>
    <message id="fetch_read_rule_based">
        <source>Read (rule-based)</source>
        <translation>Eingelesen (regelbasiert)</translation>
    </message>
    <message id="fetch_read_ai">
        <source>Read by AI (%1)</source>
        <translation>Von der KI eingelesen (%1)</translation>
    </message>
    <message id="fetch_no_product_data">
        <source>No product data on this page.</source>
        <translation>Auf dieser Seite sind keine Produktdaten.</translation>
    </message>
    <message id="fetch_timed_out">
        <source>The site did not respond within %1 seconds.</source>
        <translation>Die Website hat nicht innerhalb von %1 Sekunden geantwortet.</translation>
    </message>
    <message id="fetch_http_error">
        <source>The site answered with an error (%1).</source>
        <translation>Die Website hat mit einem Fehler geantwortet (%1).</translation>
    </message>
    <message id="fetch_unreachable">
        <source>The address could not be reached.</source>
        <translation>Die Adresse war nicht erreichbar.</translation>
    </message>
    <message id="cancel_fetch">
        <source>Cancel reading</source>
        <translation>Einlesen abbrechen</translation>
    </message>
    <message id="fetch_all">
        <source>Fetch all</source>
        <translation>Alle einlesen</translation>
    </message>
    <message id="fetch_all_tooltip">
        <source>Read every copied page address not read yet</source>
        <translation>Alle kopierten, noch nicht eingelesenen Seitenadressen einlesen</translation>
    </message>
    <message id="address_being_read">
        <source>This page is being read</source>
        <translation>Diese Seite wird eingelesen</translation>
    </message>
    <message id="products_restored" numerus="yes">
        <source>%n product(s) restored</source>
        <translation>
            <numerusform>%n Produkt wiederhergestellt</numerusform>
            <numerusform>%n Produkte wiederhergestellt</numerusform>
        </translation>
    </message>
    <message id="saved_before_session_expired" numerus="yes">
        <source>%n product(s) were created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation>
            <numerusform>%n Produkt wurde angelegt, bevor die Sitzung abgelaufen ist. Die übrigen Produkte bleiben für Ihre nächste Anmeldung erhalten.</numerusform>
            <numerusform>%n Produkte wurden angelegt, bevor die Sitzung abgelaufen ist. Die übrigen Produkte bleiben für Ihre nächste Anmeldung erhalten.</numerusform>
        </translation>
    </message>
    <message id="logout_kept_message" numerus="yes">
        <source>%n product(s) not yet created stay in your list and wait for your next sign-in.</source>
        <translation>
            <numerusform>%n noch nicht angelegtes Produkt bleibt in Ihrer Liste und wartet auf Ihre nächste Anmeldung.</numerusform>
            <numerusform>%n noch nicht angelegte Produkte bleiben in Ihrer Liste und warten auf Ihre nächste Anmeldung.</numerusform>
        </translation>
    </message>
    <message id="odoo_use_api_key">
        <source>Use an API key</source>
        <translation>API-Schlüssel verwenden</translation>
    </message>
    <message id="odoo_api_key_label">
        <source>API key</source>
        <translation>API-Schlüssel</translation>
    </message>
    <message id="odoo_api_key_hint">
        <source>Create one in Odoo under Preferences › Account Security › New API Key.</source>
        <translation>Erstellen Sie ihn in Odoo unter Einstellungen › Kontosicherheit › Neuer API-Schlüssel.</translation>
    </message>
    <message id="woocommerce_store_address">
        <source>Store address</source>
        <translation>Shop-Adresse</translation>
    </message>
    <message id="woocommerce_consumer_key">
        <source>Consumer key</source>
        <translation>Consumer Key</translation>
    </message>
    <message id="woocommerce_consumer_secret">
        <source>Consumer secret</source>
        <translation>Consumer Secret</translation>
    </message>
    <message id="woocommerce_key_hint">
        <source>Create a key in WooCommerce › Settings › Advanced › REST API with Read/Write permissions.</source>
        <translation>Erstellen Sie einen Schlüssel unter WooCommerce › Einstellungen › Erweitert › REST-API mit Lese-/Schreibrechten.</translation>
    </message>
    <message id="woocommerce_app_user">
        <source>WordPress user</source>
        <translation>WordPress-Benutzer</translation>
    </message>
    <message id="woocommerce_app_password">
        <source>Application password</source>
        <translation>Anwendungspasswort</translation>
    </message>
    <message id="woocommerce_app_password_hint">
        <source>Pictures held as data are uploaded with a WordPress application password (Users › Profile › Application Passwords); without one they are left out.</source>
        <translation>Bilder, die als Daten vorliegen, werden mit einem WordPress-Anwendungspasswort hochgeladen (Benutzer › Profil › Anwendungspasswörter); ohne eines werden sie weggelassen.</translation>
    </message>
    <message id="odoo_api_key_required">
        <source>Please enter your API key</source>
        <translation>Bitte geben Sie Ihren API-Schlüssel ein</translation>
    </message>
    <message id="woocommerce_store_address_required">
        <source>Please enter the store&apos;s address</source>
        <translation>Bitte geben Sie die Adresse des Shops ein</translation>
    </message>
    <message id="woocommerce_consumer_key_required">
        <source>Please enter the consumer key</source>
        <translation>Bitte geben Sie den Consumer Key ein</translation>
    </message>
    <message id="woocommerce_consumer_secret_required">
        <source>Please enter the consumer secret</source>
        <translation>Bitte geben Sie das Consumer Secret ein</translation>
    </message>
    <message id="woocommerce_pictures_not_uploaded" numerus="yes">
        <source>%n picture(s) could not be uploaded to WordPress and were left out.</source>
        <translation>
            <numerusform>%n Bild konnte nicht zu WordPress hochgeladen werden und wurde weggelassen.</numerusform>
            <numerusform>%n Bilder konnten nicht zu WordPress hochgeladen werden und wurden weggelassen.</numerusform>
        </translation>
    </message>
    <message id="woocommerce_pictures_left_out" numerus="yes">
        <source>%n picture(s) held as data were left out: WooCommerce takes pictures by web address, and uploading them needs a WordPress application password in the connection.</source>
        <translation>
            <numerusform>%n als Daten vorliegendes Bild wurde weggelassen: WooCommerce nimmt Bilder per Webadresse, und zum Hochladen braucht die Verbindung ein WordPress-Anwendungspasswort.</numerusform>
            <numerusform>%n als Daten vorliegende Bilder wurden weggelassen: WooCommerce nimmt Bilder per Webadresse, und zum Hochladen braucht die Verbindung ein WordPress-Anwendungspasswort.</numerusform>
        </translation>
    </message>
    <message id="woocommerce_upload_pictures">
        <source>Upload pictures to WordPress</source>
        <translation>Bilder zu WordPress hochladen</translation>
    </message>
    <message id="woocommerce_app_user_required">
        <source>Please enter the WordPress user</source>
        <translation>Bitte geben Sie den WordPress-Benutzer ein</translation>
    </message>
    <message id="woocommerce_app_password_required">
        <source>Please enter the application password</source>
        <translation>Bitte geben Sie das Anwendungspasswort ein</translation>
    </message>
    <message id="learned_value_note">
        <source>Learned from an earlier choice on this shop</source>
        <translation>Aus einer früheren Auswahl in diesem Shop gelernt</translation>
    </message>
    <message id="learned_value_forget">
        <source>Forget</source>
        <translation>Vergessen</translation>
    </message>
    <message id="learned_value_forget_tooltip">
        <source>Read this field on this shop&apos;s pages as before</source>
        <translation>Dieses Feld auf den Seiten dieses Shops wieder wie bisher lesen</translation>
    </message>
    <message id="variants_summary" numerus="yes">
        <source>%n variants, each one combination of the values above</source>
        <translation>
            <numerusform>%n Variante, eine Kombination der Werte oben</numerusform>
            <numerusform>%n Varianten, jede eine Kombination der Werte oben</numerusform>
        </translation>
    </message>
    <message id="variants_own_price" numerus="yes">
        <source>%n with a price of its own</source>
        <translation>
            <numerusform>%n mit eigenem Preis</numerusform>
            <numerusform>%n mit eigenem Preis</numerusform>
        </translation>
    </message>
    <message id="catalogue_price_source_ruled">
        <source>Source: %1 → %2 by your company&apos;s rules</source>
        <translation>Quelle: %1 → %2 nach den Regeln Ihres Unternehmens</translation>
    </message>
    <message id="catalogue_price_rate_stale" numerus="yes">
        <source>The %1 rate is %n days old.</source>
        <translation>
            <numerusform>Der %1-Kurs ist %n Tag alt.</numerusform>
            <numerusform>Der %1-Kurs ist %n Tage alt.</numerusform>
        </translation>
    </message>
    <message id="catalogue_price_no_rate">
        <source>Filled as read (%1): your company&apos;s rules have no rate for %2.</source>
        <translation>Wie gelesen übernommen (%1): Die Regeln Ihres Unternehmens haben keinen Kurs für %2.</translation>
    </message>
    <message id="catalogue_price_no_currency">
        <source>Filled as read (%1): the page names no currency for your company&apos;s rules.</source>
        <translation>Wie gelesen übernommen (%1): Die Seite nennt keine Währung für die Regeln Ihres Unternehmens.</translation>
    </message>
    <message id="catalogue_price_not_positive">
        <source>Filled as read (%1): your company&apos;s rules price only amounts above zero.</source>
        <translation>Wie gelesen übernommen (%1): Die Regeln Ihres Unternehmens gelten nur für Beträge über null.</translation>
    </message>
    <message id="catalogue_price_too_large">
        <source>Filled as read (%1): too large for your company&apos;s rules.</source>
        <translation>Wie gelesen übernommen (%1): zu groß für die Regeln Ihres Unternehmens.</translation>
    </message>
    <message id="catalogue_duplicate_same_reference">
        <source>Same reference (%1) as “%2”</source>
        <translation>Gleiche Referenz (%1) wie „%2“</translation>
    </message>
    <message id="catalogue_duplicate_same_barcode">
        <source>Same barcode (%1) as “%2”</source>
        <translation>Gleicher Barcode (%1) wie „%2“</translation>
    </message>
    <message id="catalogue_duplicate_same_source">
        <source>Read from the same page as “%1”</source>
        <translation>Von derselben Seite gelesen wie „%1“</translation>
    </message>
    <message id="catalogue_duplicate_same_name">
        <source>Same name as “%1”</source>
        <translation>Gleicher Name wie „%1“</translation>
    </message>
    <message id="catalogue_duplicate_same_handle">
        <source>Same shop address name (%1) as “%2”</source>
        <translation>Gleicher Shop-Adressname (%1) wie „%2“</translation>
    </message>
    <message id="catalogue_duplicate_found_title">
        <source>Already in your catalogue</source>
        <translation>Bereits in Ihrem Katalog</translation>
    </message>
    <message id="catalogue_duplicate_in_list_title">
        <source>Twice in this list</source>
        <translation>Zweimal in dieser Liste</translation>
    </message>
    <message id="catalogue_duplicate_in_list">
        <source>Product %1 has the same source address or reference.</source>
        <translation>Produkt %1 hat dieselbe Quelladresse oder Referenz.</translation>
    </message>
    <message id="catalogue_duplicate_not_checked">
        <source>Could not check for duplicates</source>
        <translation>Duplikate konnten nicht geprüft werden</translation>
    </message>
    <message id="catalogue_duplicate_question">
        <source>“%1” matches a product in your catalogue:
%2

Create it anyway, or skip it?</source>
        <translation>„%1“ entspricht einem Produkt in Ihrem Katalog:
%2

Trotzdem anlegen oder überspringen?</translation>
    </message>
    <message id="catalogue_duplicate_skipped">
        <source>Skipped: “%1” is already in your catalogue.</source>
        <translation>Übersprungen: „%1“ ist bereits in Ihrem Katalog.</translation>
    </message>
    <message id="catalogue_products_skipped" numerus="yes">
        <source>%n products skipped: already in your catalogue.</source>
        <translation>
            <numerusform>%n Produkt übersprungen: bereits in Ihrem Katalog.</numerusform>
            <numerusform>%n Produkte übersprungen: bereits in Ihrem Katalog.</numerusform>
        </translation>
    </message>
    <message id="catalogue_save_all_summary_title">
        <source>Clip All</source>
        <translation>Alle anlegen</translation>
    </message>
    <message id="catalogue_duplicate_create_anyway">
        <source>Create anyway</source>
        <translation>Trotzdem anlegen</translation>
    </message>
    <message id="catalogue_duplicate_skip">
        <source>Skip</source>
        <translation>Überspringen</translation>
    </message>
    <message id="catalogue_duplicate_open">
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message id="catalogue_duplicate_created_anyway">
        <source>Will be created anyway</source>
        <translation>Wird trotzdem angelegt</translation>
    </message>
    <message id="listing_read_products">
        <source>Read the products of this page</source>
        <translation>Produkte dieser Seite lesen</translation>
    </message>
    <message id="listing_next_page_empty">
        <source>The next page lists no more products.</source>
        <translation>Die nächste Seite listet keine weiteren Produkte.</translation>
    </message>
    <message id="listing_no_products">
        <source>This page lists no products. For a single product&apos;s page, use the fetch button.</source>
        <translation>Diese Seite listet keine Produkte. Für die Seite eines einzelnen Produkts nutzen Sie die Schaltfläche zum Abrufen.</translation>
    </message>
    <message id="listing_select_all">
        <source>Select all</source>
        <translation>Alle auswählen</translation>
    </message>
    <message id="listing_select_none">
        <source>Select none</source>
        <translation>Keine auswählen</translation>
    </message>
    <message id="listing_read_next_page">
        <source>Read the next page</source>
        <translation>Nächste Seite lesen</translation>
    </message>
    <message id="listing_dialog_title">
        <source>Products of this page</source>
        <translation>Produkte dieser Seite</translation>
    </message>
    <message id="listing_cancel">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="listing_reading">
        <source>Reading the page…</source>
        <translation>Seite wird gelesen…</translation>
    </message>
    <message id="listing_reading_next">
        <source>Reading the next page…</source>
        <translation>Nächste Seite wird gelesen…</translation>
    </message>
    <message id="listing_full">
        <source>A listing gives at most %1 products.</source>
        <translation>Eine Liste liefert höchstens %1 Produkte.</translation>
    </message>
    <message id="listing_chosen_count" numerus="yes">
        <source>%n of %1 products chosen</source>
        <translation>
            <numerusform>%n von %1 Produkten ausgewählt</numerusform>
            <numerusform>%n von %1 Produkten ausgewählt</numerusform>
        </translation>
    </message>
    <message id="listing_queue_chosen" numerus="yes">
        <source>Fetch %n products</source>
        <translation>
            <numerusform>%n Produkt abrufen</numerusform>
            <numerusform>%n Produkte abrufen</numerusform>
        </translation>
    </message>
    <message id="listing_queued" numerus="yes">
        <source>%n products queued for reading</source>
        <translation>
            <numerusform>%n Produkt zum Lesen eingereiht</numerusform>
            <numerusform>%n Produkte zum Lesen eingereiht</numerusform>
        </translation>
    </message>
    <message id="listing_close">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="crmpolish_created_in">
        <source>Created in %1.</source>
        <translation>In %1 angelegt.</translation>
    </message>
    <message id="crmpolish_open_in">
        <source>Open in %1</source>
        <translation>In %1 öffnen</translation>
    </message>
    <message id="crmpolish_odoo_invalid_credentials">
        <source>Invalid username or password.

Please verify your credentials and try again.</source>
        <translation>Ungültiger Benutzername oder ungültiges Passwort.

Bitte prüfen Sie Ihre Anmeldedaten und versuchen Sie es erneut.</translation>
    </message>
    <message id="crmpolish_odoo_connection_failed">
        <source>Failed to connect to Odoo: %1

Please ensure:
1. Your Odoo instance is running and accessible at: %2
2. The database &quot;%3&quot; exists
3. Network connectivity is available</source>
        <translation>Verbindung zu Odoo fehlgeschlagen: %1

Bitte stellen Sie sicher:
1. Ihre Odoo-Instanz läuft und ist erreichbar unter: %2
2. Die Datenbank „%3“ existiert
3. Eine Netzwerkverbindung besteht</translation>
    </message>
    <message id="crmpolish_odoo_http_failed">
        <source>Connection failed (HTTP %1).

Please check:
1. The Odoo URL is correct: %2
2. The server is running and accessible
3. Network connectivity is available</source>
        <translation>Verbindung fehlgeschlagen (HTTP %1).

Bitte prüfen Sie:
1. Die Odoo-Adresse ist richtig: %2
2. Der Server läuft und ist erreichbar
3. Eine Netzwerkverbindung besteht</translation>
    </message>
    <message id="crmpolish_odoo_authentication_failed">
        <source>Authentication failed: %1

Please verify:
1. Your username and password are correct
2. The database name is correct: %2
3. Your account is active</source>
        <translation>Anmeldung fehlgeschlagen: %1

Bitte prüfen Sie:
1. Benutzername und Passwort sind richtig
2. Der Datenbankname ist richtig: %2
3. Ihr Konto ist aktiv</translation>
    </message>
    <message id="crmpolish_odoo_api_key_refused">
        <source>Odoo refused the login and API key for the database %1</source>
        <translation>Odoo hat Benutzername und API-Schlüssel für die Datenbank %1 abgelehnt</translation>
    </message>
    <message id="crmpolish_woocommerce_key_refused">
        <source>WooCommerce refused the consumer key and secret. Please check them and that the key may read and write.</source>
        <translation>WooCommerce hat Consumer Key und Consumer Secret abgelehnt. Bitte prüfen Sie beide und ob der Schlüssel lesen und schreiben darf.</translation>
    </message>
    <message id="crmpolish_woocommerce_connection_failed">
        <source>Failed to connect to WooCommerce: %1</source>
        <translation>Verbindung zu WooCommerce fehlgeschlagen: %1</translation>
    </message>
    <message id="crmpolish_woocommerce_not_web_address">
        <source>The store address is not a web address (https://…).</source>
        <translation>Die Shop-Adresse ist keine Webadresse (https://…).</translation>
    </message>
    <message id="clipall_products_created_unchecked" numerus="yes">
        <source>%n product(s) could not be checked for duplicates and were created anyway.</source>
        <translation>
            <numerusform>%n Produkt konnte nicht auf Duplikate geprüft werden und wurde trotzdem angelegt.</numerusform>
            <numerusform>%n Produkte konnten nicht auf Duplikate geprüft werden und wurden trotzdem angelegt.</numerusform>
        </translation>
    </message>
    <message id="clipall_created_in_heading">
        <source>Created in %1</source>
        <translation>In %1 angelegt</translation>
    </message>
    <message id="woocommerce_key_refused">
        <source>WooCommerce refused the REST API key: %1</source>
        <translation>WooCommerce hat den REST-API-Schlüssel abgelehnt: %1</translation>
    </message>
    <message id="woocommerce_asks_to_wait">
        <source>WooCommerce asks to wait: %1</source>
        <translation>WooCommerce bittet zu warten: %1</translation>
    </message>
    <message id="woocommerce_store_moved">
        <source>The store moved to %1. Please enter that address instead.</source>
        <translation>Der Shop ist nach %1 umgezogen. Bitte geben Sie stattdessen diese Adresse ein.</translation>
    </message>
    <message id="woocommerce_request_refused">
        <source>WooCommerce refused the request: %1</source>
        <translation>WooCommerce hat die Anfrage abgelehnt: %1</translation>
    </message>
    <message id="woocommerce_store_failed">
        <source>The store reported an error: %1</source>
        <translation>Der Shop hat einen Fehler gemeldet: %1</translation>
    </message>
    <message id="woocommerce_no_reason">
        <source>no reason given (HTTP %1)</source>
        <translation>ohne Angabe eines Grundes (HTTP %1)</translation>
    </message>
    <message id="woocommerce_invalid_store_address">
        <source>The store address %1 is not a web address (https://…).</source>
        <translation>Die Shop-Adresse %1 ist keine Webadresse (https://…).</translation>
    </message>
    <message id="woocommerce_no_answer">
        <source>The store did not answer: %1</source>
        <translation>Der Shop hat nicht geantwortet: %1</translation>
    </message>
    <message id="woocommerce_answer_not_json">
        <source>The store&apos;s answer could not be read: it is not JSON.</source>
        <translation>Die Antwort des Shops konnte nicht gelesen werden: Sie ist kein JSON.</translation>
    </message>
    <message id="woocommerce_not_connected">
        <source>Not connected to WooCommerce. Please sign in again.</source>
        <translation>Nicht mit WooCommerce verbunden. Bitte melden Sie sich erneut an.</translation>
    </message>
    <message id="woocommerce_no_app_password">
        <source>The connection has no WordPress application password for uploading pictures.</source>
        <translation>Die Verbindung hat kein WordPress-Anwendungspasswort zum Hochladen von Bildern.</translation>
    </message>
    <message id="woocommerce_upload_needs_https">
        <source>Pictures are uploaded to WordPress over https only.</source>
        <translation>Bilder werden nur über https zu WordPress hochgeladen.</translation>
    </message>
    <message id="woocommerce_picture_without_id">
        <source>WordPress gave no id for the uploaded picture.</source>
        <translation>WordPress hat für das hochgeladene Bild keine ID zurückgegeben.</translation>
    </message>
    <message id="woocommerce_product_without_id">
        <source>WooCommerce gave no id for the new product.</source>
        <translation>WooCommerce hat für das neue Produkt keine ID zurückgegeben.</translation>
    </message>
    <message id="woocommerce_category_without_id">
        <source>WooCommerce gave no id for the new category.</source>
        <translation>WooCommerce hat für die neue Kategorie keine ID zurückgegeben.</translation>
    </message>
    <message id="woocommerce_variations_left_out" numerus="yes">
        <source>WooCommerce refused %n variation(s), which were left out: %1</source>
        <translation>
            <numerusform>WooCommerce hat %n Variante abgelehnt, sie wurde weggelassen: %1</numerusform>
            <numerusform>WooCommerce hat %n Varianten abgelehnt, sie wurden weggelassen: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BrowserWaitDialog</name>
    <message>
        <source>Sign in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your browser is open. Finish signing in there; this window closes by itself when you are done.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
