<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name></name>
    <message id="images">
        <source>Images</source>
        <translation>Zdjęcia</translation>
    </message>
    <message id="optional_count" numerus="yes">
        <source>Optional (%n)</source>
        <translation>
            <numerusform>Opcjonalne (%n)</numerusform>
            <numerusform>Opcjonalne (%n)</numerusform>
            <numerusform>Opcjonalne (%n)</numerusform>
        </translation>
    </message>
    <message id="field_required">
        <source>This field is required</source>
        <translation>To pole jest wymagane</translation>
    </message>
    <message id="validation_required_fields_missing">
        <source>Please fill in all required fields before saving</source>
        <translation>Przed zapisaniem wypełnij wszystkie wymagane pola</translation>
    </message>
    <message id="logout">
        <source>Logout</source>
        <translation>Wyloguj</translation>
    </message>
    <message id="email">
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Hasło</translation>
    </message>
    <message id="sign_in">
        <source>Sign In</source>
        <translation>Zaloguj się</translation>
    </message>
    <message id="register">
        <source>Register</source>
        <translation>Zarejestruj się</translation>
    </message>
    <message id="full_name">
        <source>Full Name</source>
        <translation>Imię i nazwisko</translation>
    </message>
    <message id="please_enter_email">
        <source>Please enter your email</source>
        <translation>Wpisz swój adres e-mail</translation>
    </message>
    <message id="please_enter_valid_email">
        <source>Please enter a valid email</source>
        <translation>Wpisz prawidłowy adres e-mail</translation>
    </message>
    <message id="please_enter_password">
        <source>Please enter your password</source>
        <translation>Wpisz hasło</translation>
    </message>
    <message id="please_enter_name">
        <source>Please enter your name</source>
        <translation>Wpisz swoje imię i nazwisko</translation>
    </message>
    <message id="sign_in_with">
        <source>Sign in with %1</source>
        <translation>Zaloguj się przez %1</translation>
    </message>
    <message id="current_product">
        <source>Current product</source>
        <translation>Bieżący produkt</translation>
    </message>
    <message id="untitled">
        <source>Untitled</source>
        <translation>Bez tytułu</translation>
    </message>
    <message id="add_product">
        <source>Add Product</source>
        <translation>Dodaj produkt</translation>
    </message>
    <message id="tooltip_save_product">
        <source>Save current product to your CRM</source>
        <translation>Utwórz bieżący produkt w katalogu</translation>
    </message>
    <message id="tooltip_save_all_products">
        <source>Save all products to your CRM</source>
        <translation>Utwórz wszystkie produkty w katalogu</translation>
    </message>
    <message id="tooltip_clear_all_products">
        <source>Clear all products data</source>
        <translation>Wyczyść dane wszystkich produktów</translation>
    </message>
    <message id="tooltip_clear_field">
        <source>Clear field</source>
        <translation>Wyczyść pole</translation>
    </message>
    <message id="tooltip_send_feedback">
        <source>Send feedback</source>
        <translation>Wyślij opinię</translation>
    </message>
    <message id="tooltip_show_tutorial">
        <source>Show tutorial</source>
        <translation>Pokaż samouczek</translation>
    </message>
    <message id="tooltip_pause_clipboard">
        <source>Pause clipboard monitoring</source>
        <translation>Wstrzymaj schowek</translation>
    </message>
    <message id="tooltip_resume_clipboard">
        <source>Resume clipboard monitoring</source>
        <translation>Wznów schowek</translation>
    </message>
    <message id="tooltip_no_product_data">
        <source>No product data to save</source>
        <translation>Brak danych produktu do zapisania</translation>
    </message>
    <message id="close">
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation>OK</translation>
    </message>
    <message id="done">
        <source>Done</source>
        <translation>Gotowe</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>Motyw</translation>
    </message>
    <message id="choose_theme">
        <source>Choose Theme</source>
        <translation>Wybierz motyw</translation>
    </message>
    <message id="about">
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message id="version">
        <source>Version %1</source>
        <translation>Wersja %1</translation>
    </message>
    <message id="confirm_action">
        <source>Confirm Action</source>
        <translation>Potwierdź działanie</translation>
    </message>
    <message id="confirm_clear_all">
        <source>Are you sure you want to clear all data?</source>
        <translation>Czy na pewno chcesz wyczyścić wszystkie dane?</translation>
    </message>
    <message id="link_copied">
        <source>Link copied to clipboard</source>
        <translation>Link skopiowany do schowka</translation>
    </message>
    <message id="download_update">
        <source>Download Update</source>
        <translation>Pobierz aktualizację</translation>
    </message>
    <message id="update_banner_text">
        <source>A new version (%1) is available. Please download the latest version from the website.</source>
        <translation>Dostępna jest nowa wersja (%1). Pobierz najnowszą wersję ze strony internetowej.</translation>
    </message>
    <message id="update_browser_opened">
        <source>A new version is available. Your browser should have opened the download page.</source>
        <translation>Dostępna jest nowa wersja. Przeglądarka powinna była otworzyć stronę pobierania.</translation>
    </message>
    <message id="update_copy_link">
        <source>A new version is available. Please copy the link below to download:</source>
        <translation>Dostępna jest nowa wersja. Skopiuj poniższy link, aby ją pobrać:</translation>
    </message>
    <message id="update_paste_in_browser">
        <source>If the webpage did not open, please copy this link and paste it in your browser.</source>
        <translation>Jeśli strona się nie otworzyła, skopiuj ten link i wklej go w przeglądarce.</translation>
    </message>
    <message id="dismiss">
        <source>Dismiss</source>
        <translation>Ukryj</translation>
    </message>
    <message id="copy_link">
        <source>Copy link</source>
        <translation>Kopiuj link</translation>
    </message>
    <message id="extraction_failed">
        <source>Extraction failed: %1</source>
        <translation type="vanished">Ekstrakcja nie powiodła się: %1</translation>
    </message>
    <message id="clip">
        <source>Clip</source>
        <translation>Utwórz</translation>
    </message>
    <message id="clip_all">
        <source>Clip All</source>
        <translation>Utwórz wszystkie</translation>
    </message>
    <message id="clear_all">
        <source>Clear All</source>
        <translation>Wyczyść wszystko</translation>
    </message>
    <message id="delete">
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message id="fetch_product_data">
        <source>Fetch product data</source>
        <translation>Pobierz dane produktu</translation>
    </message>
    <message id="product_data_found_ai">
        <source>Product data extracted (AI: %1)</source>
        <translation>Wyodrębniono dane produktu (AI: %1)</translation>
    </message>
    <message id="product_data_found_rule_based">
        <source>Product data extracted (rule-based)</source>
        <translation>Wyodrębniono dane produktu (na podstawie reguł)</translation>
    </message>
    <message id="product_data_found_ai_fallback">
        <source>AI unavailable: %1. Used rule-based extraction.</source>
        <translation>AI niedostępne: %1. Użyto ekstrakcji opartej na regułach.</translation>
    </message>
    <message id="no_product_data_found">
        <source>No product data found at this URL</source>
        <translation type="vanished">Pod tym adresem URL nie znaleziono danych produktu</translation>
    </message>
    <message id="extracting_product_data">
        <source>Extracting product data…</source>
        <translation type="vanished">Wyodrębnianie danych produktu…</translation>
    </message>
    <message id="no_crm_admin">
        <source>No CRM connection configured. Please connect to %1 to configure your CRM connection.</source>
        <translation>Nie skonfigurowano połączenia z CRM. Przejdź do %1, aby skonfigurować połączenie z CRM.</translation>
    </message>
    <message id="no_crm_user">
        <source>Please contact your admin to configure a CRM connection.</source>
        <translation>Skontaktuj się z administratorem, aby skonfigurować połączenie z CRM.</translation>
    </message>
    <message id="configure_crm">
        <source>Configure CRM</source>
        <translation>Skonfiguruj CRM</translation>
    </message>
    <message id="crm_login">
        <source>CRM Login</source>
        <translation>Logowanie do CRM</translation>
    </message>
    <message id="crm_login_description">
        <source>Enter your CRM credentials to access product data. Your credentials are stored securely on this device.</source>
        <translation>Wprowadź dane logowania do CRM, aby uzyskać dostęp do danych produktów. Dane logowania są bezpiecznie przechowywane na tym urządzeniu.</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>Nazwa użytkownika</translation>
    </message>
    <message id="username_required">
        <source>Please enter your username</source>
        <translation>Wpisz nazwę użytkownika</translation>
    </message>
    <message id="password_required">
        <source>Please enter your password</source>
        <translation>Wpisz hasło</translation>
    </message>
    <message id="connect_to_crm">
        <source>Connect to CRM</source>
        <translation>Połącz z CRM</translation>
    </message>
    <message id="shopify_login_description">
        <source>Connect with your Shopify staff account to access product data. You will be redirected to Shopify to authorize access.</source>
        <translation>Połącz się za pomocą konta pracownika Shopify, aby uzyskać dostęp do danych produktów. Nastąpi przekierowanie do Shopify w celu autoryzacji dostępu.</translation>
    </message>
    <message id="connect_with_shopify">
        <source>Connect with Shopify</source>
        <translation>Połącz z Shopify</translation>
    </message>
    <message id="connecting">
        <source>Connecting...</source>
        <translation>Łączenie...</translation>
    </message>
    <message id="search_fields">
        <source>Search fields...</source>
        <translation>Szukaj pól...</translation>
    </message>
    <message id="required_fields">
        <source>Required fields</source>
        <translation>Pola wymagane</translation>
    </message>
    <message id="other_fields">
        <source>Other fields</source>
        <translation>Pozostałe pola</translation>
    </message>
    <message id="attribute_name">
        <source>Attribute Name</source>
        <translation>Nazwa atrybutu</translation>
    </message>
    <message id="attribute_values">
        <source>Attribute Values (comma separated)</source>
        <translation>Wartości atrybutu (oddzielone przecinkami)</translation>
    </message>
    <message id="add_attribute">
        <source>Add Attribute</source>
        <translation>Dodaj atrybut</translation>
    </message>
    <message id="clipboard_image_hint">
        <source>If the copied image doesn&apos;t appear, please try using a different browser</source>
        <translation>Jeśli skopiowany obraz się nie pojawia, spróbuj użyć innej przeglądarki</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message id="refresh">
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message id="session_expired">
        <source>Session Expired</source>
        <translation>Sesja wygasła</translation>
    </message>
    <message id="session_expired_message">
        <source>Your session has expired. Please log in again.</source>
        <translation>Sesja wygasła. Proszę zalogować się ponownie.</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Ustawienia</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Język</translation>
    </message>
    <message id="app_name">
        <source>Marbleweft</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation>Marbleweft</translation>
    </message>
    <message id="app_subtitle">
        <source>Multi-CRM Product Management</source>
        <translation>Zarządzanie produktami w wielu systemach CRM</translation>
    </message>
    <message id="tutorial_welcome_title">
        <source>Welcome to Marbleweft</source>
        <translation>Witamy w Marbleweft</translation>
    </message>
    <message id="tutorial_welcome_desc">
        <source>To use the application, simply copy the data - text or images - you need to create your product. This data can come from anywhere: PDFs, Excel sheets, documents, webpages. Make sure the monitoring is running.</source>
        <translation>Aby korzystać z aplikacji, po prostu skopiuj dane – teksty lub obrazy – potrzebne do utworzenia produktu. Dane mogą pochodzić z dowolnego źródła: plików PDF, arkuszy Excel, dokumentów, stron internetowych. Upewnij się, że monitorowanie jest włączone.</translation>
    </message>
    <message id="tutorial_privacy_warning_title">
        <source>Privacy Warning</source>
        <translation>Ostrzeżenie o prywatności</translation>
    </message>
    <message id="tutorial_privacy_warning_desc">
        <source>Be careful, everything you copy will be recorded here. Your sensitive data might become visible so pause the monitoring with this button.</source>
        <translation>Uwaga: wszystko, co skopiujesz, zostanie tu zapisane. Twoje poufne dane mogą stać się widoczne, dlatego wstrzymuj monitorowanie za pomocą tego przycisku.</translation>
    </message>
    <message id="tutorial_clipboard_items_title">
        <source>Clipboard Items</source>
        <translation>Elementy schowka</translation>
    </message>
    <message id="tutorial_clipboard_items_desc">
        <source>Copied text appears here. Click an item to select it, then click a form field to paste automatically.</source>
        <translation>Tutaj pojawia się skopiowany tekst. Kliknij element, aby go zaznaczyć, a następnie kliknij pole formularza, aby go automatycznie wkleić.</translation>
    </message>
    <message id="tutorial_product_list_title">
        <source>Product List</source>
        <translation>Lista produktów</translation>
    </message>
    <message id="tutorial_product_list_desc">
        <source>Your products appear here. Click any product card to edit it in the form panel.</source>
        <translation>Tutaj pojawiają się Twoje produkty. Kliknij kartę produktu, aby edytować go w panelu formularza.</translation>
    </message>
    <message id="tutorial_add_product_title">
        <source>Add New Product</source>
        <translation>Dodaj nowy produkt</translation>
    </message>
    <message id="tutorial_add_product_desc">
        <source>Create a new product. The form on the right will be ready for input.</source>
        <translation>Utwórz nowy produkt. Formularz po prawej stronie będzie gotowy do wypełnienia.</translation>
    </message>
    <message id="tutorial_product_form_title">
        <source>Product Form</source>
        <translation>Formularz produktu</translation>
    </message>
    <message id="tutorial_product_form_desc">
        <source>Fill in product details here. Required fields are marked and must be completed before saving.</source>
        <translation>Tutaj wpisz szczegóły produktu. Pola wymagane są oznaczone i trzeba je wypełnić przed zapisaniem.</translation>
    </message>
    <message id="tutorial_save_product_title">
        <source>Save Product</source>
        <translation>Zapisz produkt</translation>
    </message>
    <message id="tutorial_save_product_desc">
        <source>Save the current product to your CRM. Ensure all required fields are filled.</source>
        <translation>Zapisz bieżący produkt w CRM. Upewnij się, że wszystkie wymagane pola są wypełnione.</translation>
    </message>
    <message id="tutorial_save_all_title">
        <source>Save All Products</source>
        <translation>Zapisz wszystkie produkty</translation>
    </message>
    <message id="tutorial_save_all_desc">
        <source>Save all products in your list to the CRM at once.</source>
        <translation>Zapisz naraz wszystkie produkty z listy w CRM.</translation>
    </message>
    <message id="tutorial_help_title">
        <source>Need Help?</source>
        <translation>Potrzebujesz pomocy?</translation>
    </message>
    <message id="tutorial_help_desc">
        <source>Click this button anytime to replay the tutorial. Happy cataloging!</source>
        <translation>Kliknij ten przycisk w dowolnym momencie, aby ponownie obejrzeć samouczek. Miłego katalogowania!</translation>
    </message>
    <message id="tutorial_next">
        <source>Next</source>
        <translation>Dalej</translation>
    </message>
    <message id="tutorial_done">
        <source>Done</source>
        <translation>Gotowe</translation>
    </message>
    <message id="tutorial_skip">
        <source>Skip</source>
        <translation>Pomiń</translation>
    </message>
    <message id="tutorial_i_understand">
        <source>I Understand</source>
        <translation>Rozumiem</translation>
    </message>
    <message id="tutorial_got_it">
        <source>Got it</source>
        <translation>Jasne</translation>
    </message>
    <message id="tutorial_url_extraction_title">
        <source>URL Product Extraction</source>
        <translation>Wyodrębnianie produktu z adresu URL</translation>
    </message>
    <message id="tutorial_url_extraction_desc">
        <source>Copy a product URL from any website and Marbleweft will automatically try to extract product data (name, price, images, specifications). Note: This feature uses web scraping and results may be imprecise or incomplete depending on the website structure.</source>
        <translation>Skopiuj adres URL produktu z dowolnej strony internetowej, a Marbleweft automatycznie spróbuje wyodrębnić dane produktu (nazwę, cenę, zdjęcia, specyfikację). Uwaga: ta funkcja korzysta z web scrapingu, a wyniki mogą być nieprecyzyjne lub niepełne w zależności od struktury strony.</translation>
    </message>
    <message id="clear_copy_board">
        <source>Clear copy board</source>
        <translation>Wyczyść schowek</translation>
    </message>
    <message id="or_sign_in_with">
        <source>Or sign in with</source>
        <translation>Lub zaloguj się przez</translation>
    </message>
    <message id="or_register_with">
        <source>Or register with</source>
        <translation>Lub zarejestruj się przez</translation>
    </message>
    <message id="register_with">
        <source>Register with %1</source>
        <translation>Zarejestruj się przez %1</translation>
    </message>
    <message id="error_loading_providers">
        <source>Error loading providers</source>
        <translation>Błąd podczas wczytywania dostawców</translation>
    </message>
    <message id="no_oauth_providers_configured">
        <source>No OAuth providers configured</source>
        <translation type="vanished">Nie skonfigurowano dostawców OAuth</translation>
    </message>
    <message id="please_use_email_password">
        <source>Please use email/password authentication</source>
        <translation type="vanished">Użyj uwierzytelniania za pomocą adresu e-mail i hasła</translation>
    </message>
    <message id="remember_me">
        <source>Remember me for 30 days</source>
        <translation>Zapamiętaj mnie na 30 dni</translation>
    </message>
    <message id="data_processing_consent">
        <source>Data Processing Consent</source>
        <translation>Zgoda na przetwarzanie danych</translation>
    </message>
    <message id="technical_required">
        <source>Technical (Required)</source>
        <translation>Techniczne (wymagane)</translation>
    </message>
    <message id="technical_description">
        <source>Essential data processing for the service to function.</source>
        <translation>Przetwarzanie danych niezbędne do działania usługi.</translation>
    </message>
    <message id="analytics_optional">
        <source>Analytics (Optional)</source>
        <translation>Analityczne (opcjonalne)</translation>
    </message>
    <message id="analytics_description">
        <source>Anonymized usage data to improve the app.</source>
        <translation>Zanonimizowane dane o użytkowaniu, które pomagają ulepszać aplikację.</translation>
    </message>
    <message id="marketing_optional">
        <source>Marketing (Optional)</source>
        <translation>Marketingowe (opcjonalne)</translation>
    </message>
    <message id="marketing_description">
        <source>Receive product updates and promotional communications.</source>
        <translation>Otrzymywanie informacji o produktach i komunikatów promocyjnych.</translation>
    </message>
    <message id="consent_dialog_title">
        <source>Data Preferences</source>
        <translation>Preferencje dotyczące danych</translation>
    </message>
    <message id="consent_dialog_description">
        <source>Please review and confirm your data processing preferences. You can change these at any time in Settings.</source>
        <translation>Przejrzyj i potwierdź swoje preferencje dotyczące przetwarzania danych. Możesz je zmienić w dowolnym momencie w Ustawieniach.</translation>
    </message>
    <message id="consent_technical_description">
        <source>Required for login, security, and app functionality.</source>
        <translation>Wymagane do logowania, zapewnienia bezpieczeństwa i działania aplikacji.</translation>
    </message>
    <message id="consent_analytics_description">
        <source>Usage data helps us improve features and fix bugs.</source>
        <translation>Dane o użytkowaniu pomagają nam ulepszać funkcje i naprawiać błędy.</translation>
    </message>
    <message id="consent_marketing_description">
        <source>Product updates, tips, and promotional offers.</source>
        <translation>Nowości o produktach, porady i oferty promocyjne.</translation>
    </message>
    <message id="consent_save">
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message id="manage_consent">
        <source>Data Preferences</source>
        <translation>Preferencje dotyczące danych</translation>
    </message>
    <message id="auth_failed">
        <source>Authentication failed</source>
        <translation>Uwierzytelnianie nie powiodło się</translation>
    </message>
    <message id="help_support">
        <source>Help &amp; Support</source>
        <translation>Pomoc i wsparcie</translation>
    </message>
    <message id="my_tickets">
        <source>My Tickets</source>
        <translation>Moje zgłoszenia</translation>
    </message>
    <message id="how_can_we_help">
        <source>How can we help?</source>
        <translation>Jak możemy pomóc?</translation>
    </message>
    <message id="help_subtitle">
        <source>Browse our frequently asked questions or create a support ticket.</source>
        <translation>Przejrzyj najczęściej zadawane pytania lub utwórz zgłoszenie do pomocy technicznej.</translation>
    </message>
    <message id="still_need_help">
        <source>Still need help?</source>
        <translation>Nadal potrzebujesz pomocy?</translation>
    </message>
    <message id="still_need_help_desc">
        <source>Create a support ticket and our team will get back to you.</source>
        <translation>Utwórz zgłoszenie, a nasz zespół skontaktuje się z Tobą.</translation>
    </message>
    <message id="need_more_help">
        <source>Need more help?</source>
        <translation>Potrzebujesz więcej pomocy?</translation>
    </message>
    <message id="need_more_help_desc">
        <source>Contact your organization administrator for support.</source>
        <translation>Skontaktuj się z administratorem swojej organizacji.</translation>
    </message>
    <message id="create_ticket">
        <source>Create Ticket</source>
        <translation>Utwórz zgłoszenie</translation>
    </message>
    <message id="faq_getting_started">
        <source>Getting Started</source>
        <translation>Pierwsze kroki</translation>
    </message>
    <message id="faq_how_connect_crm">
        <source>How do I connect my CRM?</source>
        <translation>Jak połączyć mój CRM?</translation>
    </message>
    <message id="faq_how_connect_crm_answer">
        <source>Go to the admin portal (%1), navigate to CRM Connection, and enter your CRM credentials. We currently support Odoo (Community and Enterprise) and Shopify. More integrations are coming soon.</source>
        <translation>Przejdź do portalu administracyjnego (%1), otwórz sekcję Połączenie z CRM i wprowadź dane logowania do CRM. Obecnie obsługujemy Odoo (Community i Enterprise) oraz Shopify. Wkrótce pojawią się kolejne integracje.</translation>
    </message>
    <message id="faq_what_crm_supported">
        <source>What CRM systems are supported?</source>
        <translation>Jakie systemy CRM są obsługiwane?</translation>
    </message>
    <message id="faq_what_crm_supported_answer">
        <source>We currently support Odoo (Community and Enterprise) and Shopify. More integrations are coming soon.</source>
        <translation>Obecnie obsługujemy Odoo (Community i Enterprise) oraz Shopify. Wkrótce pojawią się kolejne integracje.</translation>
    </message>
    <message id="faq_how_invite_team">
        <source>How do I invite team members?</source>
        <translation>Jak zaprosić członków zespołu?</translation>
    </message>
    <message id="faq_how_invite_team_answer">
        <source>In the back office (%1), go to Users and click &quot;Invite User&quot;. Enter their email address and they will receive an invitation to join your organization.</source>
        <translation>W panelu administracyjnym (%1) przejdź do sekcji Użytkownicy i kliknij „Zaproś użytkownika”. Wpisz adres e-mail tej osoby, a otrzyma ona zaproszenie do Twojej organizacji.</translation>
    </message>
    <message id="faq_crm_connection">
        <source>CRM Connection</source>
        <translation>Połączenie z CRM</translation>
    </message>
    <message id="faq_odoo_failed">
        <source>My Odoo connection failed - what should I check?</source>
        <translation>Połączenie z Odoo nie powiodło się – co sprawdzić?</translation>
    </message>
    <message id="faq_odoo_failed_answer">
        <source>Verify that: 1) Your Odoo URL is correct and accessible, 2) Your database name matches exactly, 3) Your credentials are valid, 4) API access is enabled in Odoo.</source>
        <translation>Sprawdź, czy: 1) adres URL Odoo jest poprawny i dostępny, 2) nazwa bazy danych jest dokładnie taka sama, 3) dane logowania są prawidłowe, 4) dostęp do API jest włączony w Odoo.</translation>
    </message>
    <message id="faq_odoo_database">
        <source>How do I find my Odoo database name?</source>
        <translation>Jak znaleźć nazwę mojej bazy danych Odoo?</translation>
    </message>
    <message id="faq_odoo_database_answer">
        <source>The database name appears in your Odoo URL after logging in, or you can find it in Settings &gt; Technical &gt; System Parameters.</source>
        <translation>Nazwa bazy danych pojawia się w adresie URL Odoo po zalogowaniu. Można ją też znaleźć w menu Ustawienia &gt; Techniczne &gt; Parametry systemowe.</translation>
    </message>
    <message id="faq_multiple_crm">
        <source>Can I connect multiple CRMs?</source>
        <translation>Czy mogę połączyć kilka systemów CRM?</translation>
    </message>
    <message id="faq_multiple_crm_answer">
        <source>Currently, each organization connects to one primary CRM. Contact support if you need multi-CRM connectivity.</source>
        <translation>Obecnie każda organizacja łączy się z jednym głównym systemem CRM. Jeśli potrzebujesz połączenia z wieloma systemami CRM, skontaktuj się z pomocą techniczną.</translation>
    </message>
    <message id="faq_field_config">
        <source>Field Configuration</source>
        <translation>Konfiguracja pól</translation>
    </message>
    <message id="faq_reorder_fields">
        <source>How do I reorder product fields?</source>
        <translation>Jak zmienić kolejność pól produktu?</translation>
    </message>
    <message id="faq_reorder_fields_answer">
        <source>In the back office (%1), go to Field Configuration. Drag and drop fields to change their order, or click on a field to edit its visibility and display settings.</source>
        <translation>W panelu administracyjnym (%1) przejdź do sekcji Konfiguracja pól. Przeciągnij i upuść pola, aby zmienić ich kolejność, albo kliknij pole, aby edytować jego widoczność i ustawienia wyświetlania.</translation>
    </message>
    <message id="faq_hide_fields">
        <source>Can I hide fields from the form?</source>
        <translation>Czy mogę ukryć pola w formularzu?</translation>
    </message>
    <message id="faq_hide_fields_answer">
        <source>Yes, in Field Configuration you can toggle visibility for each field. Hidden fields will not appear in the desktop app.</source>
        <translation>Tak, w sekcji Konfiguracja pól możesz włączyć lub wyłączyć widoczność każdego pola. Ukryte pola nie będą widoczne w aplikacji desktopowej.</translation>
    </message>
    <message id="faq_fields_not_showing">
        <source>Why are my CRM fields not showing?</source>
        <translation>Dlaczego moje pola CRM się nie wyświetlają?</translation>
    </message>
    <message id="faq_fields_not_showing_answer">
        <source>Make sure to click &quot;Sync Fields&quot; in the back office after connecting your CRM. This fetches the latest field definitions from your CRM system.</source>
        <translation>Po połączeniu CRM kliknij „Synchronizuj pola” w panelu administracyjnym. Spowoduje to pobranie najnowszych definicji pól z systemu CRM.</translation>
    </message>
    <message id="faq_billing">
        <source>Billing &amp; Subscription</source>
        <translation>Płatności i subskrypcja</translation>
    </message>
    <message id="faq_per_seat_pricing">
        <source>How does per-seat pricing work?</source>
        <translation>Jak działa rozliczanie za użytkownika?</translation>
    </message>
    <message id="faq_per_seat_pricing_answer">
        <source>You are charged based on the number of active users in your organization. Adding a new user increases your monthly bill; removing users decreases it.</source>
        <translation>Opłata zależy od liczby aktywnych użytkowników w Twojej organizacji. Dodanie nowego użytkownika zwiększa miesięczny rachunek, a usunięcie użytkowników go zmniejsza.</translation>
    </message>
    <message id="faq_add_users">
        <source>How do I add more users?</source>
        <translation>Jak dodać więcej użytkowników?</translation>
    </message>
    <message id="faq_add_users_answer">
        <source>Invite users through the back office (%1). Your subscription will automatically adjust to include the new seats.</source>
        <translation>Zaproś użytkowników w panelu administracyjnym (%1). Subskrypcja automatycznie dostosuje się do nowej liczby stanowisk.</translation>
    </message>
    <message id="faq_cancel_subscription">
        <source>How do I cancel my subscription?</source>
        <translation>Jak anulować subskrypcję?</translation>
    </message>
    <message id="faq_cancel_subscription_answer">
        <source>Go to Settings in the back office (%1) and click &quot;Cancel Subscription&quot;. Your access will continue until the end of the current billing period.</source>
        <translation>W panelu administracyjnym (%1) przejdź do Ustawień i kliknij „Anuluj subskrypcję”. Dostęp pozostanie aktywny do końca bieżącego okresu rozliczeniowego.</translation>
    </message>
    <message id="faq_account">
        <source>Account Management</source>
        <translation>Zarządzanie kontem</translation>
    </message>
    <message id="faq_change_password">
        <source>How do I change my password?</source>
        <translation>Jak zmienić hasło?</translation>
    </message>
    <message id="faq_change_password_answer">
        <source>Go to Settings in the back office (%1) and select &quot;Change Password&quot;. You will need to enter your current password to set a new one.</source>
        <translation>W panelu administracyjnym (%1) przejdź do Ustawień i wybierz „Zmień hasło”. Aby ustawić nowe hasło, musisz podać obecne.</translation>
    </message>
    <message id="faq_update_company">
        <source>How do I update my company name?</source>
        <translation>Jak zmienić nazwę firmy?</translation>
    </message>
    <message id="faq_update_company_answer">
        <source>In Settings, you can edit your organization display name. This change will be reflected across all team members.</source>
        <translation>W Ustawieniach możesz edytować wyświetlaną nazwę organizacji. Zmiana będzie widoczna dla wszystkich członków zespołu.</translation>
    </message>
    <message id="faq_delete_account">
        <source>How do I delete my account?</source>
        <translation>Jak usunąć konto?</translation>
    </message>
    <message id="faq_delete_account_answer">
        <source>Contact support to request account deletion. For regular users, this removes only your personal account from the organization. If you are an admin and want to delete the entire organization, please specify that in your request.</source>
        <translation>Skontaktuj się z pomocą techniczną, aby poprosić o usunięcie konta. W przypadku zwykłych użytkowników z organizacji usuwane jest tylko Twoje konto osobiste. Jeśli jesteś administratorem i chcesz usunąć całą organizację, zaznacz to w swojej prośbie.</translation>
    </message>
    <message id="my_support_tickets">
        <source>My Support Tickets</source>
        <translation>Moje zgłoszenia do pomocy technicznej</translation>
    </message>
    <message id="new_ticket">
        <source>New Ticket</source>
        <translation>Nowe zgłoszenie</translation>
    </message>
    <message id="filter">
        <source>Filter:</source>
        <translation>Filtr:</translation>
    </message>
    <message id="filter_all">
        <source>All</source>
        <translation>Wszystkie</translation>
    </message>
    <message id="filter_open">
        <source>Open</source>
        <translation>Otwarte</translation>
    </message>
    <message id="filter_in_progress">
        <source>In Progress</source>
        <translation>W toku</translation>
    </message>
    <message id="filter_awaiting_reply">
        <source>Awaiting Reply</source>
        <translation>Oczekuje na odpowiedź</translation>
    </message>
    <message id="filter_resolved">
        <source>Resolved</source>
        <translation>Rozwiązane</translation>
    </message>
    <message id="no_tickets_filter">
        <source>No tickets match this filter</source>
        <translation>Brak zgłoszeń pasujących do tego filtra</translation>
    </message>
    <message id="no_tickets_yet">
        <source>No support tickets yet</source>
        <translation>Nie masz jeszcze zgłoszeń do pomocy technicznej</translation>
    </message>
    <message id="no_tickets_desc">
        <source>Create a ticket when you need help</source>
        <translation>Utwórz zgłoszenie, gdy potrzebujesz pomocy</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>Spróbuj ponownie</translation>
    </message>
    <message id="reply_needed">
        <source>Reply needed</source>
        <translation>Wymagana odpowiedź</translation>
    </message>
    <message id="failed_load_tickets">
        <source>Failed to load tickets</source>
        <translation>Nie udało się wczytać zgłoszeń</translation>
    </message>
    <message id="ticket_number">
        <source>Ticket #</source>
        <translation>Zgłoszenie #</translation>
    </message>
    <message id="ticket_details">
        <source>Ticket Details</source>
        <translation>Szczegóły zgłoszenia</translation>
    </message>
    <message id="created">
        <source>Created</source>
        <translation>Utworzono</translation>
    </message>
    <message id="support_label">
        <source>Support</source>
        <translation>Wsparcie</translation>
    </message>
    <message id="you_label">
        <source>You</source>
        <translation>Ty</translation>
    </message>
    <message id="type_reply">
        <source>Type your reply...</source>
        <translation>Wpisz odpowiedź...</translation>
    </message>
    <message id="send">
        <source>Send</source>
        <translation>Wyślij</translation>
    </message>
    <message id="sending">
        <source>Sending...</source>
        <translation>Wysyłanie...</translation>
    </message>
    <message id="ticket_closed_message">
        <source>This ticket is closed and cannot receive replies</source>
        <translation>To zgłoszenie jest zamknięte i nie można na nie odpowiadać</translation>
    </message>
    <message id="reply_sent">
        <source>Reply sent successfully</source>
        <translation>Odpowiedź została wysłana</translation>
    </message>
    <message id="failed_send_reply">
        <source>Failed to send reply</source>
        <translation>Nie udało się wysłać odpowiedzi</translation>
    </message>
    <message id="ticket_not_found">
        <source>Ticket not found</source>
        <translation>Nie znaleziono zgłoszenia</translation>
    </message>
    <message id="failed_load_ticket">
        <source>Failed to load ticket</source>
        <translation>Nie udało się wczytać zgłoszenia</translation>
    </message>
    <message id="today_at">
        <source>Today at</source>
        <translation>Dziś o</translation>
    </message>
    <message id="yesterday_at">
        <source>Yesterday at</source>
        <translation>Wczoraj o</translation>
    </message>
    <message id="create_support_ticket">
        <source>Create Support Ticket</source>
        <translation>Utwórz zgłoszenie do pomocy technicznej</translation>
    </message>
    <message id="category">
        <source>Category</source>
        <translation>Kategoria</translation>
    </message>
    <message id="subject">
        <source>Subject</source>
        <translation>Temat</translation>
    </message>
    <message id="subject_hint">
        <source>Brief summary of your issue</source>
        <translation>Krótkie podsumowanie problemu</translation>
    </message>
    <message id="subject_required">
        <source>Please enter a subject</source>
        <translation>Wpisz temat</translation>
    </message>
    <message id="subject_min_length">
        <source>Subject must be at least 5 characters</source>
        <translation>Temat musi mieć co najmniej 5 znaków</translation>
    </message>
    <message id="subject_max_length">
        <source>Subject must be %1 characters or less</source>
        <translation>Temat może mieć maksymalnie %1 znaków</translation>
    </message>
    <message id="message">
        <source>Message</source>
        <translation>Wiadomość</translation>
    </message>
    <message id="message_hint">
        <source>Describe your issue in detail...</source>
        <translation>Opisz szczegółowo swój problem...</translation>
    </message>
    <message id="message_required">
        <source>Please enter a message</source>
        <translation>Wpisz wiadomość</translation>
    </message>
    <message id="message_min_length">
        <source>Message must be at least 20 characters</source>
        <translation>Wiadomość musi mieć co najmniej 20 znaków</translation>
    </message>
    <message id="ticket_created">
        <source>Support ticket created successfully</source>
        <translation>Zgłoszenie zostało utworzone</translation>
    </message>
    <message id="ticket_create_failed">
        <source>Failed to create ticket. Please try again.</source>
        <translation>Nie udało się utworzyć zgłoszenia. Spróbuj ponownie.</translation>
    </message>
    <message id="confirm_password">
        <source>Confirm Password</source>
        <translation>Potwierdź hasło</translation>
    </message>
    <message id="please_confirm_password">
        <source>Please confirm your password</source>
        <translation>Potwierdź swoje hasło</translation>
    </message>
    <message id="passwords_do_not_match">
        <source>Passwords do not match</source>
        <translation>Hasła nie są zgodne</translation>
    </message>
    <message id="email_already_registered">
        <source>This email is already registered.</source>
        <translation>Ten adres e-mail jest już zarejestrowany.</translation>
    </message>
    <message id="email_or_password_incorrect">
        <source>Email or password incorrect.</source>
        <translation>Nieprawidłowy adres e-mail lub hasło.</translation>
    </message>
    <message id="create_account">
        <source>Create Account</source>
        <translation>Utwórz konto</translation>
    </message>
    <message id="password_min_12_chars">
        <source>Password must be at least 12 characters long</source>
        <translation>Hasło musi mieć co najmniej 12 znaków</translation>
    </message>
    <message id="password_too_common">
        <source>This password is too common. Please choose a more unique password.</source>
        <translation>To hasło jest zbyt popularne. Wybierz mniej oczywiste hasło.</translation>
    </message>
    <message id="password_repeating_chars">
        <source>Password cannot have more than 2 identical characters in a row</source>
        <translation>Hasło nie może zawierać więcej niż 2 identycznych znaków z rzędu</translation>
    </message>
    <message id="password_sequential_numbers">
        <source>Password cannot have more than 3 sequential numbers</source>
        <translation>Hasło nie może zawierać więcej niż 3 kolejnych cyfr</translation>
    </message>
    <message id="two_factor_title">
        <source>Two-Factor Authentication</source>
        <translation>Uwierzytelnianie dwuskładnikowe</translation>
    </message>
    <message id="two_factor_enter_code">
        <source>Verification Code</source>
        <translation>Kod weryfikacyjny</translation>
    </message>
    <message id="two_factor_enter_authenticator">
        <source>Enter the code from your authenticator app</source>
        <translation>Wpisz kod z aplikacji uwierzytelniającej</translation>
    </message>
    <message id="two_factor_code_sent">
        <source>A verification code has been sent to your email</source>
        <translation>Kod weryfikacyjny został wysłany na Twój adres e-mail</translation>
    </message>
    <message id="two_factor_verify">
        <source>Verify</source>
        <translation>Zweryfikuj</translation>
    </message>
    <message id="two_factor_invalid_code">
        <source>Invalid verification code. Please try again.</source>
        <translation>Nieprawidłowy kod weryfikacyjny. Spróbuj ponownie.</translation>
    </message>
    <message id="two_factor_back_to_login">
        <source>Back to Login</source>
        <translation>Powrót do logowania</translation>
    </message>
    <message id="general_info">
        <source>General Information</source>
        <translation type="vanished">Informacje ogólne</translation>
    </message>
    <message id="attributes">
        <source>Attributes</source>
        <translation type="vanished">Atrybuty</translation>
    </message>
    <message id="optional">
        <source>Optional</source>
        <translation type="vanished">Opcjonalne</translation>
    </message>
    <message id="no_optional_fields">
        <source>No optional fields</source>
        <translation type="vanished">Brak pól opcjonalnych</translation>
    </message>
    <message id="login">
        <source>Login</source>
        <translation type="vanished">Logowanie</translation>
    </message>
    <message id="sign_in_with_email">
        <source>Sign in with Email</source>
        <translation type="vanished">Zaloguj się przez e-mail</translation>
    </message>
    <message id="back_to_oauth">
        <source>Back to OAuth</source>
        <translation type="vanished">Powrót do OAuth</translation>
    </message>
    <message id="password_min_length">
        <source>Password must be at least 8 characters</source>
        <translation type="vanished">Hasło musi mieć co najmniej 8 znaków</translation>
    </message>
    <message id="no_oauth_providers">
        <source>No OAuth providers configured</source>
        <translation type="vanished">Nie skonfigurowano dostawców OAuth</translation>
    </message>
    <message id="use_email_password">
        <source>Please use email/password authentication</source>
        <translation type="vanished">Użyj uwierzytelniania za pomocą adresu e-mail i hasła</translation>
    </message>
    <message id="products">
        <source>Products</source>
        <translation type="vanished">Produkty</translation>
    </message>
    <message id="search_products">
        <source>Search products...</source>
        <translation type="vanished">Szukaj produktów...</translation>
    </message>
    <message id="create_product">
        <source>Create Product</source>
        <translation type="vanished">Utwórz produkt</translation>
    </message>
    <message id="update_product">
        <source>Update Product</source>
        <translation type="vanished">Zaktualizuj produkt</translation>
    </message>
    <message id="delete_product">
        <source>Delete Product</source>
        <translation type="vanished">Usuń produkt</translation>
    </message>
    <message id="product_name">
        <source>Product Name</source>
        <translation type="vanished">Nazwa produktu</translation>
    </message>
    <message id="product_category">
        <source>Product Category</source>
        <translation type="vanished">Kategoria produktu</translation>
    </message>
    <message id="sales_price">
        <source>Sales Price</source>
        <translation type="vanished">Cena sprzedaży</translation>
    </message>
    <message id="product_type">
        <source>Product Type</source>
        <translation type="vanished">Typ produktu</translation>
    </message>
    <message id="brand">
        <source>Brand</source>
        <translation type="vanished">Marka</translation>
    </message>
    <message id="modify">
        <source>Modify</source>
        <translation type="vanished">Zmień</translation>
    </message>
    <message id="ai_setup_in_progress">
        <source>AI setup in progress</source>
        <translation type="vanished">Trwa konfiguracja AI</translation>
    </message>
    <message id="fetching_product_data">
        <source>Fetching product data...</source>
        <translation type="vanished">Pobieranie danych produktu...</translation>
    </message>
    <message id="product_data_found">
        <source>Product data found</source>
        <translation type="vanished">Znaleziono dane produktu</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation type="vanished">Zapisz</translation>
    </message>
    <message id="confirm">
        <source>Confirm</source>
        <translation type="vanished">Potwierdź</translation>
    </message>
    <message id="edit">
        <source>Edit</source>
        <translation type="vanished">Edytuj</translation>
    </message>
    <message id="add">
        <source>Add</source>
        <translation type="vanished">Dodaj</translation>
    </message>
    <message id="clear">
        <source>Clear</source>
        <translation type="vanished">Wyczyść</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation type="vanished">Szukaj</translation>
    </message>
    <message id="error">
        <source>Error</source>
        <translation type="vanished">Błąd</translation>
    </message>
    <message id="success">
        <source>Success</source>
        <translation type="vanished">Sukces</translation>
    </message>
    <message id="loading">
        <source>Loading...</source>
        <translation type="vanished">Wczytywanie...</translation>
    </message>
    <message id="english">
        <source>English</source>
        <translation type="vanished">Angielski</translation>
    </message>
    <message id="french">
        <source>French</source>
        <translation type="vanished">Francuski</translation>
    </message>
    <message id="german">
        <source>German</source>
        <translation type="vanished">Niemiecki</translation>
    </message>
    <message id="spanish">
        <source>Spanish</source>
        <translation type="vanished">Hiszpański</translation>
    </message>
    <message id="polish">
        <source>Polish</source>
        <translation type="vanished">Polski</translation>
    </message>
    <message id="tutorial_clipboard_monitoring_title">
        <source>Clipboard Monitoring</source>
        <translation type="vanished">Monitorowanie schowka</translation>
    </message>
    <message id="tutorial_clipboard_monitoring_desc">
        <source>Pause or resume clipboard monitoring. When active, copied text and images appear automatically in the panels.</source>
        <translation type="vanished">Wstrzymaj lub wznów monitorowanie schowka. Gdy jest aktywne, skopiowane teksty i obrazy automatycznie pojawiają się w panelach.</translation>
    </message>
    <message id="sign_in_with_provider">
        <source>Sign in with %1</source>
        <translation type="vanished">Zaloguj się przez %1</translation>
    </message>
    <message id="register_mode">
        <source>Register</source>
        <translation type="vanished">Rejestracja</translation>
    </message>
    <message id="sign_in_mode">
        <source>Sign In</source>
        <translation type="vanished">Logowanie</translation>
    </message>
    <message id="password_requirements">
        <source>Password must be at least 12 characters. No more than 2 identical characters in a row. No more than 3 sequential numbers.</source>
        <translation type="vanished">Hasło musi mieć co najmniej 12 znaków. Nie więcej niż 2 identyczne znaki z rzędu. Nie więcej niż 3 kolejne cyfry.</translation>
    </message>
    <message id="product_fallback_name">
        <source>Product</source>
        <translation>Produkt</translation>
    </message>
    <message id="save_success_title">
        <source>Success</source>
        <translation>Sukces</translation>
    </message>
    <message id="product_saved_successfully">
        <source>Product saved successfully</source>
        <translation>Produkt został utworzony</translation>
    </message>
    <message id="error_saving_product">
        <source>Error saving product %1</source>
        <translation>Błąd podczas tworzenia produktu %1</translation>
    </message>
    <message id="product_number">
        <source>Product %1</source>
        <translation>Produkt %1</translation>
    </message>
    <message id="all_products_saved_successfully" numerus="yes">
        <source>All %n product(s) saved successfully!</source>
        <translation>
            <numerusform>Utworzono %n produkt!</numerusform>
            <numerusform>Utworzono wszystkie %n produkty!</numerusform>
            <numerusform>Utworzono wszystkie %n produktów!</numerusform>
        </translation>
    </message>
    <message id="products_saved_successfully" numerus="yes">
        <source>%n product(s) saved successfully.</source>
        <translation>
            <numerusform>Utworzono %n produkt.</numerusform>
            <numerusform>Utworzono %n produkty.</numerusform>
            <numerusform>Utworzono %n produktów.</numerusform>
        </translation>
    </message>
    <message id="save_partial_title">
        <source>Partial Success</source>
        <translation>Częściowy sukces</translation>
    </message>
    <message id="products_failed" numerus="yes">
        <source>%n failed:</source>
        <translation>
            <numerusform>%n nieudany:</numerusform>
            <numerusform>%n nieudane:</numerusform>
            <numerusform>%n nieudanych:</numerusform>
        </translation>
    </message>
    <message id="failed_products_remain">
        <source>Failed products remain in the list.</source>
        <translation>Nieutworzone produkty pozostają na liście.</translation>
    </message>
    <message id="save_error_title">
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message id="products_failed_to_save" numerus="yes">
        <source>Failed to save %n product(s):</source>
        <translation>
            <numerusform>Nie udało się utworzyć %n produktu:</numerusform>
            <numerusform>Nie udało się utworzyć %n produktów:</numerusform>
            <numerusform>Nie udało się utworzyć %n produktów:</numerusform>
        </translation>
    </message>
    <message id="and_n_more" numerus="yes">
        <source>...and %n more</source>
        <translation>
            <numerusform>...i %n więcej</numerusform>
            <numerusform>...i %n więcej</numerusform>
            <numerusform>...i %n więcej</numerusform>
        </translation>
    </message>
    <message id="ticket_status_open">
        <source>Open</source>
        <translation>Otwarte</translation>
    </message>
    <message id="ticket_status_in_progress">
        <source>In Progress</source>
        <translation>W toku</translation>
    </message>
    <message id="ticket_status_awaiting_reply">
        <source>Awaiting Reply</source>
        <translation>Oczekuje na odpowiedź</translation>
    </message>
    <message id="ticket_status_resolved">
        <source>Resolved</source>
        <translation>Rozwiązane</translation>
    </message>
    <message id="ticket_status_closed">
        <source>Closed</source>
        <translation>Zamknięte</translation>
    </message>
    <message id="ticket_category_general">
        <source>General Question</source>
        <translation>Pytanie ogólne</translation>
    </message>
    <message id="ticket_category_technical">
        <source>Technical Issue</source>
        <translation>Problem techniczny</translation>
    </message>
    <message id="ticket_category_billing">
        <source>Billing</source>
        <translation>Rozliczenia</translation>
    </message>
    <message id="ticket_category_feature_request">
        <source>Feature Request</source>
        <translation>Propozycja funkcji</translation>
    </message>
    <message id="ticket_category_bug_report">
        <source>Bug Report</source>
        <translation>Zgłoszenie błędu</translation>
    </message>
    <message id="ticket_priority_low">
        <source>Low</source>
        <translation>Niski</translation>
    </message>
    <message id="ticket_priority_medium">
        <source>Medium</source>
        <translation>Średni</translation>
    </message>
    <message id="ticket_priority_high">
        <source>High</source>
        <translation>Wysoki</translation>
    </message>
    <message id="ticket_age_minutes" numerus="yes">
        <source>%nm ago</source>
        <translation>
            <numerusform>%n min temu</numerusform>
            <numerusform>%n min temu</numerusform>
            <numerusform>%n min temu</numerusform>
        </translation>
    </message>
    <message id="ticket_age_hours" numerus="yes">
        <source>%nh ago</source>
        <translation>
            <numerusform>%n godz. temu</numerusform>
            <numerusform>%n godz. temu</numerusform>
            <numerusform>%n godz. temu</numerusform>
        </translation>
    </message>
    <message id="ticket_age_yesterday">
        <source>Yesterday</source>
        <translation>Wczoraj</translation>
    </message>
    <message id="ticket_age_days" numerus="yes">
        <source>%nd ago</source>
        <translation>
            <numerusform>%n dzień temu</numerusform>
            <numerusform>%n dni temu</numerusform>
            <numerusform>%n dni temu</numerusform>
        </translation>
    </message>
    <message id="theme_name_ocean">
        <source>Ocean</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation>Ocean</translation>
    </message>
    <message id="theme_name_sage">
        <source>Sage</source>
        <translation>Szałwia</translation>
    </message>
    <message id="theme_name_mocha">
        <source>Mocha</source>
        <translation>Mokka</translation>
    </message>
    <message id="theme_name_slate">
        <source>Slate</source>
        <translation>Łupek</translation>
    </message>
    <message id="theme_name_rose">
        <source>Rose</source>
        <translation>Róż</translation>
    </message>
    <message id="theme_name_amethyst">
        <source>Amethyst</source>
        <translation>Ametyst</translation>
    </message>
    <message id="theme_name_midnight">
        <source>Dark Mode</source>
        <translation>Tryb ciemny</translation>
    </message>
    <message id="theme_description_ocean">
        <source>Calm cyan tones</source>
        <translation>Spokojne odcienie cyjanu</translation>
    </message>
    <message id="theme_description_sage">
        <source>Soft green tones</source>
        <translation>Delikatne odcienie zieleni</translation>
    </message>
    <message id="theme_description_mocha">
        <source>Warm brown tones</source>
        <translation>Ciepłe odcienie brązu</translation>
    </message>
    <message id="theme_description_slate">
        <source>Neutral gray tones</source>
        <translation>Neutralne odcienie szarości</translation>
    </message>
    <message id="theme_description_rose">
        <source>Soft pink tones</source>
        <translation>Delikatne odcienie różu</translation>
    </message>
    <message id="theme_description_amethyst">
        <source>Rich purple tones</source>
        <translation>Głębokie odcienie fioletu</translation>
    </message>
    <message id="theme_description_midnight">
        <source>Easy on the eyes</source>
        <translation>Łagodny dla oczu</translation>
    </message>
    <message id="feedback_title">
        <source>Send Feedback</source>
        <translation>Wyślij opinię</translation>
    </message>
    <message id="feedback_send">
        <source>Send Feedback</source>
        <translation>Wyślij opinię</translation>
    </message>
    <message id="feedback_rate_question">
        <source>How would you rate your experience?</source>
        <translation>Jak oceniasz swoje doświadczenie?</translation>
    </message>
    <message id="feedback_tell_more">
        <source>Tell us more (optional)</source>
        <translation>Powiedz nam więcej (opcjonalnie)</translation>
    </message>
    <message id="feedback_comment_placeholder">
        <source>What do you like? What could be improved?</source>
        <translation>Co ci się podoba? Co można poprawić?</translation>
    </message>
    <message id="feedback_thanks">
        <source>Thank you for your feedback!</source>
        <translation>Dziękujemy za opinię!</translation>
    </message>
    <message id="feedback_failed">
        <source>Failed to submit feedback. Please try again.</source>
        <translation>Nie udało się wysłać opinii. Spróbuj ponownie.</translation>
    </message>
    <message id="logout_anyway">
        <source>Log out anyway</source>
        <translation type="vanished">Wyloguj mimo to</translation>
    </message>
    <message id="logout_unsaved_work_title">
        <source>Unsaved Work</source>
        <translation type="vanished">Niezapisana praca</translation>
    </message>
    <message id="logout_unsaved_products_title">
        <source>Unsaved Products</source>
        <translation type="vanished">Nieutworzone produkty</translation>
    </message>
    <message id="logout_unsaved_work_message">
        <source>You began to fill in the product. Are you sure you want to disconnect? You will lose your work.</source>
        <translation type="vanished">Zaczęto wypełniać produkt. Czy na pewno chcesz się wylogować? Praca zostanie utracona.</translation>
    </message>
    <message id="logout_unsaved_products_message" numerus="yes">
        <source>You have %n unsaved product(s). They will be lost if you log out.</source>
        <translation type="vanished">
            <numerusform>Masz %n nieutworzony produkt. Zostanie utracony po wylogowaniu.</numerusform>
            <numerusform>Masz %n nieutworzone produkty. Zostaną utracone po wylogowaniu.</numerusform>
            <numerusform>Masz %n nieutworzonych produktów. Zostaną utracone po wylogowaniu.</numerusform>
        </translation>
    </message>
    <message id="loading_app">
        <source>Loading Marbleweft...</source>
        <translation>Wczytywanie Marbleweft...</translation>
    </message>
    <message id="remove_product">
        <source>Remove product</source>
        <translation>Usuń produkt</translation>
    </message>
    <message id="attributes_header">
        <source>Attributes</source>
        <translation>Atrybuty</translation>
    </message>
    <message id="search_choices">
        <source>Search</source>
        <translation>Szukaj</translation>
    </message>
    <message id="unknown_error">
        <source>Unknown error</source>
        <translation>Nieznany błąd</translation>
    </message>
    <message id="user_fallback_name">
        <source>User</source>
        <translation>Użytkownik</translation>
    </message>
    <message id="about_title">
        <source>About Marbleweft</source>
        <translation>O programie Marbleweft</translation>
    </message>
    <message id="about_rights">
        <source>© Marbleweft. All rights reserved.</source>
        <translation>© Marbleweft. Wszelkie prawa zastrzeżone.</translation>
    </message>
    <message id="error_unexpected">
        <source>An unexpected error occurred. Please try again.</source>
        <translation>Wystąpił nieoczekiwany błąd. Spróbuj ponownie.</translation>
    </message>
    <message id="error_invalid_request">
        <source>Invalid request. Please check your input.</source>
        <translation>Nieprawidłowe żądanie. Sprawdź wprowadzone dane.</translation>
    </message>
    <message id="error_invalid_credentials">
        <source>Invalid email or password. Please try again.</source>
        <translation>Nieprawidłowy e-mail lub hasło. Spróbuj ponownie.</translation>
    </message>
    <message id="error_access_denied">
        <source>Access denied. You don&apos;t have permission.</source>
        <translation>Odmowa dostępu. Nie masz uprawnień.</translation>
    </message>
    <message id="error_service_not_found">
        <source>Service not found. Please try again later.</source>
        <translation>Nie znaleziono usługi. Spróbuj ponownie później.</translation>
    </message>
    <message id="error_email_registered">
        <source>This email is already registered.</source>
        <translation>Ten adres e-mail jest już zarejestrowany.</translation>
    </message>
    <message id="error_check_input">
        <source>Please check your input and try again.</source>
        <translation>Sprawdź wprowadzone dane i spróbuj ponownie.</translation>
    </message>
    <message id="error_too_many_attempts">
        <source>Too many attempts. Please wait a moment.</source>
        <translation>Zbyt wiele prób. Poczekaj chwilę.</translation>
    </message>
    <message id="error_connection_timed_out">
        <source>Connection timed out. Please check your internet.</source>
        <translation>Przekroczono czas połączenia. Sprawdź połączenie z internetem.</translation>
    </message>
    <message id="error_certificate">
        <source>Security certificate error.</source>
        <translation>Błąd certyfikatu bezpieczeństwa.</translation>
    </message>
    <message id="error_invalid_response">
        <source>Invalid response from server.</source>
        <translation>Nieprawidłowa odpowiedź serwera.</translation>
    </message>
    <message id="error_request_cancelled">
        <source>Request was cancelled.</source>
        <translation>Żądanie zostało anulowane.</translation>
    </message>
    <message id="error_unable_to_connect">
        <source>Unable to connect. Please check your internet.</source>
        <translation>Nie można nawiązać połączenia. Sprawdź połączenie z internetem.</translation>
    </message>
    <message id="error_connection">
        <source>Connection error. Please try again.</source>
        <translation>Błąd połączenia. Spróbuj ponownie.</translation>
    </message>
    <message id="error_server">
        <source>Server error. Please try again later.</source>
        <translation>Błąd serwera. Spróbuj ponownie później.</translation>
    </message>
    <message id="search_help">
        <source>Search the questions</source>
        <translation>Szukaj w pytaniach</translation>
    </message>
    <message id="no_faq_matches">
        <source>No question matches your search.</source>
        <translation>Żadne pytanie nie pasuje do wyszukiwania.</translation>
    </message>
    <message id="invitation_code">
        <source>Invitation code</source>
        <translation>Kod zaproszenia</translation>
    </message>
    <message id="invitation_code_required">
        <source>Please enter your invitation code</source>
        <translation>Wpisz swój kod zaproszenia</translation>
    </message>
    <message id="products_restored_one">
        <source>%1 product restored</source>
        <translation type="vanished">Przywrócono %1 produkt</translation>
    </message>
    <message id="products_restored_few">
        <source>%1 products restored</source>
        <translation type="vanished">Przywrócono %1 produkty</translation>
    </message>
    <message id="products_restored_many">
        <source>%1 products restored</source>
        <translation type="vanished">Przywrócono %1 produktów</translation>
    </message>
    <message id="products_restored_other">
        <source>%1 products restored</source>
        <translation type="vanished">Przywrócono %1 produktu</translation>
    </message>
    <message id="session_stopped_saving_title">
        <source>Saving interrupted</source>
        <translation>Zapisywanie przerwane</translation>
    </message>
    <message id="saved_before_session_expired_one">
        <source>%1 product was created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation type="vanished">Przed wygaśnięciem sesji utworzono %1 produkt. Pozostałe produkty czekają na Twoje następne logowanie.</translation>
    </message>
    <message id="saved_before_session_expired_few">
        <source>%1 products were created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation type="vanished">Przed wygaśnięciem sesji utworzono %1 produkty. Pozostałe produkty czekają na Twoje następne logowanie.</translation>
    </message>
    <message id="saved_before_session_expired_many">
        <source>%1 products were created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation type="vanished">Przed wygaśnięciem sesji utworzono %1 produktów. Pozostałe produkty czekają na Twoje następne logowanie.</translation>
    </message>
    <message id="saved_before_session_expired_other">
        <source>%1 products were created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation type="vanished">Przed wygaśnięciem sesji utworzono %1 produktu. Pozostałe produkty czekają na Twoje następne logowanie.</translation>
    </message>
    <message id="logout_kept_title">
        <source>Log out?</source>
        <translation>Wylogować się?</translation>
    </message>
    <message id="logout_kept_message_one">
        <source>%1 product not yet created stays in your list and waits for your next sign-in.</source>
        <translation type="vanished">%1 produkt, który nie został jeszcze utworzony, zostaje na Twojej liście i czeka na Twoje następne logowanie.</translation>
    </message>
    <message id="logout_kept_message_few">
        <source>%1 products not yet created stay in your list and wait for your next sign-in.</source>
        <translation type="vanished">%1 produkty, które nie zostały jeszcze utworzone, zostają na Twojej liście i czekają na Twoje następne logowanie.</translation>
    </message>
    <message id="logout_kept_message_many">
        <source>%1 products not yet created stay in your list and wait for your next sign-in.</source>
        <translation type="vanished">%1 produktów, które nie zostały jeszcze utworzone, zostaje na Twojej liście i czeka na Twoje następne logowanie.</translation>
    </message>
    <message id="logout_kept_message_other">
        <source>%1 products not yet created stay in your list and wait for your next sign-in.</source>
        <translation type="vanished">%1 produktu, które nie zostały jeszcze utworzone, zostaje na Twojej liście i czeka na Twoje następne logowanie.</translation>
    </message>
    <message id="fetch_waiting">
        <source>Waiting to be read</source>
        <translation>Czeka na odczyt</translation>
    </message>
    <message id="fetch_reading">
        <source>Reading the page…</source>
        <translation>Odczytywanie strony…</translation>
    </message>
    <message id="fetch_cancelled">
        <source>Reading cancelled</source>
        <translation>Odczyt anulowany</translation>
    </message>
    <message id="fetch_read_rule_based">
        <source>Read (rule-based)</source>
        <translation>Odczytano (według reguł)</translation>
    </message>
    <message id="fetch_read_ai">
        <source>Read by AI (%1)</source>
        <translation>Odczytane przez AI (%1)</translation>
    </message>
    <message id="fetch_no_product_data">
        <source>No product data on this page.</source>
        <translation>Na tej stronie nie ma danych produktu.</translation>
    </message>
    <message id="fetch_timed_out">
        <source>The site did not respond within %1 seconds.</source>
        <translation>Witryna nie odpowiedziała w ciągu %1 sekund.</translation>
    </message>
    <message id="fetch_http_error">
        <source>The site answered with an error (%1).</source>
        <translation>Witryna odpowiedziała błędem (%1).</translation>
    </message>
    <message id="fetch_unreachable">
        <source>The address could not be reached.</source>
        <translation>Nie udało się połączyć z tym adresem.</translation>
    </message>
    <message id="cancel_fetch">
        <source>Cancel reading</source>
        <translation>Anuluj odczyt</translation>
    </message>
    <message id="fetch_all">
        <source>Fetch all</source>
        <translation>Pobierz wszystkie</translation>
    </message>
    <message id="fetch_all_tooltip">
        <source>Read every copied page address not read yet</source>
        <translation>Odczytaj wszystkie skopiowane adresy stron, których jeszcze nie odczytano</translation>
    </message>
    <message id="address_being_read">
        <source>This page is being read</source>
        <translation>Ta strona jest odczytywana</translation>
    </message>
    <message id="products_restored" numerus="yes">
        <source>%n product(s) restored</source>
        <translation>
            <numerusform>Przywrócono %n produkt</numerusform>
            <numerusform>Przywrócono %n produkty</numerusform>
            <numerusform>Przywrócono %n produktów</numerusform>
        </translation>
    </message>
    <message id="saved_before_session_expired" numerus="yes">
        <source>%n product(s) were created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation>
            <numerusform>Przed wygaśnięciem sesji utworzono %n produkt. Pozostałe produkty czekają na Twoje następne logowanie.</numerusform>
            <numerusform>Przed wygaśnięciem sesji utworzono %n produkty. Pozostałe produkty czekają na Twoje następne logowanie.</numerusform>
            <numerusform>Przed wygaśnięciem sesji utworzono %n produktów. Pozostałe produkty czekają na Twoje następne logowanie.</numerusform>
        </translation>
    </message>
    <message id="logout_kept_message" numerus="yes">
        <source>%n product(s) not yet created stay in your list and wait for your next sign-in.</source>
        <translation>
            <numerusform>%n produkt, który nie został jeszcze utworzony, zostaje na Twojej liście i czeka na Twoje następne logowanie.</numerusform>
            <numerusform>%n produkty, które nie zostały jeszcze utworzone, zostają na Twojej liście i czekają na Twoje następne logowanie.</numerusform>
            <numerusform>%n produktów, które nie zostały jeszcze utworzone, zostaje na Twojej liście i czeka na Twoje następne logowanie.</numerusform>
        </translation>
    </message>
    <message id="odoo_use_api_key">
        <source>Use an API key</source>
        <translation>Użyj klucza API</translation>
    </message>
    <message id="odoo_api_key_label">
        <source>API key</source>
        <translation>Klucz API</translation>
    </message>
    <message id="odoo_api_key_hint">
        <source>Create one in Odoo under Preferences › Account Security › New API Key.</source>
        <translation>Utwórz go w Odoo: Preferencje › Bezpieczeństwo konta › Nowy klucz API.</translation>
    </message>
    <message id="woocommerce_store_address">
        <source>Store address</source>
        <translation>Adres sklepu</translation>
    </message>
    <message id="woocommerce_consumer_key">
        <source>Consumer key</source>
        <translation>Klucz klienta</translation>
    </message>
    <message id="woocommerce_consumer_secret">
        <source>Consumer secret</source>
        <translation>Sekret klienta</translation>
    </message>
    <message id="woocommerce_key_hint">
        <source>Create a key in WooCommerce › Settings › Advanced › REST API with Read/Write permissions.</source>
        <translation>Utwórz klucz w WooCommerce › Ustawienia › Zaawansowane › REST API z uprawnieniami do odczytu i zapisu.</translation>
    </message>
    <message id="woocommerce_app_user">
        <source>WordPress user</source>
        <translation>Użytkownik WordPress</translation>
    </message>
    <message id="woocommerce_app_password">
        <source>Application password</source>
        <translation>Hasło aplikacji</translation>
    </message>
    <message id="woocommerce_app_password_hint">
        <source>Pictures held as data are uploaded with a WordPress application password (Users › Profile › Application Passwords); without one they are left out.</source>
        <translation>Zdjęcia zapisane jako dane są przesyłane z hasłem aplikacji WordPress (Użytkownicy › Profil › Hasła aplikacji); bez niego są pomijane.</translation>
    </message>
    <message id="odoo_api_key_required">
        <source>Please enter your API key</source>
        <translation>Wprowadź klucz API</translation>
    </message>
    <message id="woocommerce_store_address_required">
        <source>Please enter the store&apos;s address</source>
        <translation>Wprowadź adres sklepu</translation>
    </message>
    <message id="woocommerce_consumer_key_required">
        <source>Please enter the consumer key</source>
        <translation>Wprowadź klucz klienta</translation>
    </message>
    <message id="woocommerce_consumer_secret_required">
        <source>Please enter the consumer secret</source>
        <translation>Wprowadź sekret klienta</translation>
    </message>
    <message id="woocommerce_pictures_not_uploaded" numerus="yes">
        <source>%n picture(s) could not be uploaded to WordPress and were left out.</source>
        <translation>
            <numerusform>%n zdjęcia nie udało się przesłać do WordPressa i zostało pominięte.</numerusform>
            <numerusform>%n zdjęć nie udało się przesłać do WordPressa i zostały pominięte.</numerusform>
            <numerusform>%n zdjęć nie udało się przesłać do WordPressa i zostały pominięte.</numerusform>
        </translation>
    </message>
    <message id="woocommerce_pictures_left_out" numerus="yes">
        <source>%n picture(s) held as data were left out: WooCommerce takes pictures by web address, and uploading them needs a WordPress application password in the connection.</source>
        <translation>
            <numerusform>Pominięto %n zdjęcie zapisane jako dane: WooCommerce przyjmuje zdjęcia przez adres internetowy, a ich przesłanie wymaga hasła aplikacji WordPress w połączeniu.</numerusform>
            <numerusform>Pominięto %n zdjęcia zapisane jako dane: WooCommerce przyjmuje zdjęcia przez adres internetowy, a ich przesłanie wymaga hasła aplikacji WordPress w połączeniu.</numerusform>
            <numerusform>Pominięto %n zdjęć zapisanych jako dane: WooCommerce przyjmuje zdjęcia przez adres internetowy, a ich przesłanie wymaga hasła aplikacji WordPress w połączeniu.</numerusform>
        </translation>
    </message>
    <message id="woocommerce_upload_pictures">
        <source>Upload pictures to WordPress</source>
        <translation>Przesyłaj zdjęcia do WordPressa</translation>
    </message>
    <message id="woocommerce_app_user_required">
        <source>Please enter the WordPress user</source>
        <translation>Wprowadź użytkownika WordPress</translation>
    </message>
    <message id="woocommerce_app_password_required">
        <source>Please enter the application password</source>
        <translation>Wprowadź hasło aplikacji</translation>
    </message>
    <message id="learned_value_note">
        <source>Learned from an earlier choice on this shop</source>
        <translation>Zapamiętane z wcześniejszego wyboru w tym sklepie</translation>
    </message>
    <message id="learned_value_forget">
        <source>Forget</source>
        <translation>Zapomnij</translation>
    </message>
    <message id="learned_value_forget_tooltip">
        <source>Read this field on this shop&apos;s pages as before</source>
        <translation>Odczytuj to pole na stronach tego sklepu jak wcześniej</translation>
    </message>
    <message id="variants_summary" numerus="yes">
        <source>%n variants, each one combination of the values above</source>
        <translation>
            <numerusform>%n wariant, jedna kombinacja powyższych wartości</numerusform>
            <numerusform>%n warianty, każdy to kombinacja powyższych wartości</numerusform>
            <numerusform>%n wariantów, każdy to kombinacja powyższych wartości</numerusform>
        </translation>
    </message>
    <message id="variants_own_price" numerus="yes">
        <source>%n with a price of its own</source>
        <translation>
            <numerusform>%n z własną ceną</numerusform>
            <numerusform>%n z własną ceną</numerusform>
            <numerusform>%n z własną ceną</numerusform>
        </translation>
    </message>
    <message id="catalogue_price_source_ruled">
        <source>Source: %1 → %2 by your company&apos;s rules</source>
        <translation>Źródło: %1 → %2 według zasad Twojej firmy</translation>
    </message>
    <message id="catalogue_price_rate_stale" numerus="yes">
        <source>The %1 rate is %n days old.</source>
        <translation>
            <numerusform>Kurs %1 ma %n dzień.</numerusform>
            <numerusform>Kurs %1 ma %n dni.</numerusform>
            <numerusform>Kurs %1 ma %n dni.</numerusform>
        </translation>
    </message>
    <message id="catalogue_price_no_rate">
        <source>Filled as read (%1): your company&apos;s rules have no rate for %2.</source>
        <translation>Wpisano tak, jak odczytano (%1): zasady Twojej firmy nie mają kursu dla %2.</translation>
    </message>
    <message id="catalogue_price_no_currency">
        <source>Filled as read (%1): the page names no currency for your company&apos;s rules.</source>
        <translation>Wpisano tak, jak odczytano (%1): strona nie podaje waluty dla zasad Twojej firmy.</translation>
    </message>
    <message id="catalogue_price_not_positive">
        <source>Filled as read (%1): your company&apos;s rules price only amounts above zero.</source>
        <translation>Wpisano tak, jak odczytano (%1): zasady Twojej firmy dotyczą tylko kwot powyżej zera.</translation>
    </message>
    <message id="catalogue_price_too_large">
        <source>Filled as read (%1): too large for your company&apos;s rules.</source>
        <translation>Wpisano tak, jak odczytano (%1): za duża kwota dla zasad Twojej firmy.</translation>
    </message>
    <message id="catalogue_duplicate_same_reference">
        <source>Same reference (%1) as “%2”</source>
        <translation>Ten sam numer (%1) co „%2”</translation>
    </message>
    <message id="catalogue_duplicate_same_barcode">
        <source>Same barcode (%1) as “%2”</source>
        <translation>Ten sam kod kreskowy (%1) co „%2”</translation>
    </message>
    <message id="catalogue_duplicate_same_source">
        <source>Read from the same page as “%1”</source>
        <translation>Odczytany z tej samej strony co „%1”</translation>
    </message>
    <message id="catalogue_duplicate_same_name">
        <source>Same name as “%1”</source>
        <translation>Ta sama nazwa co „%1”</translation>
    </message>
    <message id="catalogue_duplicate_same_handle">
        <source>Same shop address name (%1) as “%2”</source>
        <translation>Ta sama nazwa adresu w sklepie (%1) co „%2”</translation>
    </message>
    <message id="catalogue_duplicate_found_title">
        <source>Already in your catalogue</source>
        <translation>Już jest w Twoim katalogu</translation>
    </message>
    <message id="catalogue_duplicate_in_list_title">
        <source>Twice in this list</source>
        <translation>Dwa razy na tej liście</translation>
    </message>
    <message id="catalogue_duplicate_in_list">
        <source>Product %1 has the same source address or reference.</source>
        <translation>Produkt %1 ma ten sam adres źródłowy lub numer.</translation>
    </message>
    <message id="catalogue_duplicate_not_checked">
        <source>Could not check for duplicates</source>
        <translation>Nie udało się sprawdzić duplikatów</translation>
    </message>
    <message id="catalogue_duplicate_question">
        <source>“%1” matches a product in your catalogue:
%2

Create it anyway, or skip it?</source>
        <translation>„%1” pasuje do produktu w Twoim katalogu:
%2

Utworzyć mimo to czy pominąć?</translation>
    </message>
    <message id="catalogue_duplicate_skipped">
        <source>Skipped: “%1” is already in your catalogue.</source>
        <translation>Pominięto: „%1” już jest w Twoim katalogu.</translation>
    </message>
    <message id="catalogue_products_skipped" numerus="yes">
        <source>%n products skipped: already in your catalogue.</source>
        <translation>
            <numerusform>Pominięto %n produkt: już jest w Twoim katalogu.</numerusform>
            <numerusform>Pominięto %n produkty: już są w Twoim katalogu.</numerusform>
            <numerusform>Pominięto %n produktów: już są w Twoim katalogu.</numerusform>
        </translation>
    </message>
    <message id="catalogue_save_all_summary_title">
        <source>Clip All</source>
        <translation>Utwórz wszystkie</translation>
    </message>
    <message id="catalogue_duplicate_create_anyway">
        <source>Create anyway</source>
        <translation>Utwórz mimo to</translation>
    </message>
    <message id="catalogue_duplicate_skip">
        <source>Skip</source>
        <translation>Pomiń</translation>
    </message>
    <message id="catalogue_duplicate_open">
        <source>Open</source>
        <translation>Otwórz</translation>
    </message>
    <message id="catalogue_duplicate_created_anyway">
        <source>Will be created anyway</source>
        <translation>Zostanie utworzony mimo to</translation>
    </message>
    <message id="listing_read_products">
        <source>Read the products of this page</source>
        <translation>Odczytaj produkty z tej strony</translation>
    </message>
    <message id="listing_next_page_empty">
        <source>The next page lists no more products.</source>
        <translation>Następna strona nie zawiera więcej produktów.</translation>
    </message>
    <message id="listing_no_products">
        <source>This page lists no products. For a single product&apos;s page, use the fetch button.</source>
        <translation>Ta strona nie zawiera listy produktów. Dla strony pojedynczego produktu użyj przycisku pobierania.</translation>
    </message>
    <message id="listing_select_all">
        <source>Select all</source>
        <translation>Zaznacz wszystkie</translation>
    </message>
    <message id="listing_select_none">
        <source>Select none</source>
        <translation>Odznacz wszystkie</translation>
    </message>
    <message id="listing_read_next_page">
        <source>Read the next page</source>
        <translation>Odczytaj następną stronę</translation>
    </message>
    <message id="listing_dialog_title">
        <source>Products of this page</source>
        <translation>Produkty z tej strony</translation>
    </message>
    <message id="listing_cancel">
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message id="listing_reading">
        <source>Reading the page…</source>
        <translation>Odczytywanie strony…</translation>
    </message>
    <message id="listing_reading_next">
        <source>Reading the next page…</source>
        <translation>Odczytywanie następnej strony…</translation>
    </message>
    <message id="listing_full">
        <source>A listing gives at most %1 products.</source>
        <translation>Lista zawiera najwyżej %1 produktów.</translation>
    </message>
    <message id="listing_chosen_count" numerus="yes">
        <source>%n of %1 products chosen</source>
        <translation>
            <numerusform>Wybrano %n z %1 produktów</numerusform>
            <numerusform>Wybrano %n z %1 produktów</numerusform>
            <numerusform>Wybrano %n z %1 produktów</numerusform>
        </translation>
    </message>
    <message id="listing_queue_chosen" numerus="yes">
        <source>Fetch %n products</source>
        <translation>
            <numerusform>Pobierz %n produkt</numerusform>
            <numerusform>Pobierz %n produkty</numerusform>
            <numerusform>Pobierz %n produktów</numerusform>
        </translation>
    </message>
    <message id="listing_queued" numerus="yes">
        <source>%n products queued for reading</source>
        <translation>
            <numerusform>%n produkt dodany do kolejki</numerusform>
            <numerusform>%n produkty dodane do kolejki</numerusform>
            <numerusform>%n produktów dodanych do kolejki</numerusform>
        </translation>
    </message>
    <message id="listing_close">
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message id="crmpolish_created_in">
        <source>Created in %1.</source>
        <translation>Utworzono w %1.</translation>
    </message>
    <message id="crmpolish_open_in">
        <source>Open in %1</source>
        <translation>Otwórz w %1</translation>
    </message>
    <message id="crmpolish_odoo_invalid_credentials">
        <source>Invalid username or password.

Please verify your credentials and try again.</source>
        <translation>Nieprawidłowa nazwa użytkownika lub hasło.

Sprawdź dane logowania i spróbuj ponownie.</translation>
    </message>
    <message id="crmpolish_odoo_connection_failed">
        <source>Failed to connect to Odoo: %1

Please ensure:
1. Your Odoo instance is running and accessible at: %2
2. The database &quot;%3&quot; exists
3. Network connectivity is available</source>
        <translation>Nie udało się połączyć z Odoo: %1

Upewnij się, że:
1. Twoja instancja Odoo działa i jest dostępna pod adresem: %2
2. Baza danych „%3” istnieje
3. Połączenie sieciowe jest dostępne</translation>
    </message>
    <message id="crmpolish_odoo_http_failed">
        <source>Connection failed (HTTP %1).

Please check:
1. The Odoo URL is correct: %2
2. The server is running and accessible
3. Network connectivity is available</source>
        <translation>Połączenie nie powiodło się (HTTP %1).

Sprawdź, czy:
1. Adres Odoo jest poprawny: %2
2. Serwer działa i jest dostępny
3. Połączenie sieciowe jest dostępne</translation>
    </message>
    <message id="crmpolish_odoo_authentication_failed">
        <source>Authentication failed: %1

Please verify:
1. Your username and password are correct
2. The database name is correct: %2
3. Your account is active</source>
        <translation>Uwierzytelnianie nie powiodło się: %1

Sprawdź, czy:
1. Nazwa użytkownika i hasło są poprawne
2. Nazwa bazy danych jest poprawna: %2
3. Twoje konto jest aktywne</translation>
    </message>
    <message id="crmpolish_odoo_api_key_refused">
        <source>Odoo refused the login and API key for the database %1</source>
        <translation>Odoo odrzuciło login i klucz API dla bazy danych %1</translation>
    </message>
    <message id="crmpolish_woocommerce_key_refused">
        <source>WooCommerce refused the consumer key and secret. Please check them and that the key may read and write.</source>
        <translation>WooCommerce odrzucił klucz i sekret klienta. Sprawdź je oraz czy klucz ma prawo odczytu i zapisu.</translation>
    </message>
    <message id="crmpolish_woocommerce_connection_failed">
        <source>Failed to connect to WooCommerce: %1</source>
        <translation>Nie udało się połączyć z WooCommerce: %1</translation>
    </message>
    <message id="crmpolish_woocommerce_not_web_address">
        <source>The store address is not a web address (https://…).</source>
        <translation>Adres sklepu nie jest adresem internetowym (https://…).</translation>
    </message>
    <message id="clipall_products_created_unchecked" numerus="yes">
        <source>%n product(s) could not be checked for duplicates and were created anyway.</source>
        <translation>
            <numerusform>Nie udało się sprawdzić duplikatów dla %n produktu; mimo to go utworzono.</numerusform>
            <numerusform>Nie udało się sprawdzić duplikatów dla %n produktów; mimo to je utworzono.</numerusform>
            <numerusform>Nie udało się sprawdzić duplikatów dla %n produktów; mimo to je utworzono.</numerusform>
        </translation>
    </message>
    <message id="clipall_created_in_heading">
        <source>Created in %1</source>
        <translation>Utworzono w %1</translation>
    </message>
    <message id="woocommerce_key_refused">
        <source>WooCommerce refused the REST API key: %1</source>
        <translation>WooCommerce odrzucił klucz REST API: %1</translation>
    </message>
    <message id="woocommerce_asks_to_wait">
        <source>WooCommerce asks to wait: %1</source>
        <translation>WooCommerce prosi o chwilę cierpliwości: %1</translation>
    </message>
    <message id="woocommerce_store_moved">
        <source>The store moved to %1. Please enter that address instead.</source>
        <translation>Sklep został przeniesiony pod adres %1. Wpisz zamiast tego ten adres.</translation>
    </message>
    <message id="woocommerce_request_refused">
        <source>WooCommerce refused the request: %1</source>
        <translation>WooCommerce odrzucił żądanie: %1</translation>
    </message>
    <message id="woocommerce_store_failed">
        <source>The store reported an error: %1</source>
        <translation>Sklep zgłosił błąd: %1</translation>
    </message>
    <message id="woocommerce_no_reason">
        <source>no reason given (HTTP %1)</source>
        <translation>bez podania przyczyny (HTTP %1)</translation>
    </message>
    <message id="woocommerce_invalid_store_address">
        <source>The store address %1 is not a web address (https://…).</source>
        <translation>Adres sklepu %1 nie jest adresem internetowym (https://…).</translation>
    </message>
    <message id="woocommerce_no_answer">
        <source>The store did not answer: %1</source>
        <translation>Sklep nie odpowiedział: %1</translation>
    </message>
    <message id="woocommerce_answer_not_json">
        <source>The store&apos;s answer could not be read: it is not JSON.</source>
        <translation>Nie udało się odczytać odpowiedzi sklepu: nie jest to JSON.</translation>
    </message>
    <message id="woocommerce_not_connected">
        <source>Not connected to WooCommerce. Please sign in again.</source>
        <translation>Brak połączenia z WooCommerce. Zaloguj się ponownie.</translation>
    </message>
    <message id="woocommerce_no_app_password">
        <source>The connection has no WordPress application password for uploading pictures.</source>
        <translation>Połączenie nie ma hasła aplikacji WordPress do przesyłania zdjęć.</translation>
    </message>
    <message id="woocommerce_upload_needs_https">
        <source>Pictures are uploaded to WordPress over https only.</source>
        <translation>Zdjęcia są przesyłane do WordPressa wyłącznie przez https.</translation>
    </message>
    <message id="woocommerce_picture_without_id">
        <source>WordPress gave no id for the uploaded picture.</source>
        <translation>WordPress nie podał identyfikatora przesłanego zdjęcia.</translation>
    </message>
    <message id="woocommerce_product_without_id">
        <source>WooCommerce gave no id for the new product.</source>
        <translation>WooCommerce nie podał identyfikatora nowego produktu.</translation>
    </message>
    <message id="woocommerce_category_without_id">
        <source>WooCommerce gave no id for the new category.</source>
        <translation>WooCommerce nie podał identyfikatora nowej kategorii.</translation>
    </message>
    <message id="woocommerce_variations_left_out" numerus="yes">
        <source>WooCommerce refused %n variation(s), which were left out: %1</source>
        <translation>
            <numerusform>WooCommerce odrzucił %n wariant, który pominięto: %1</numerusform>
            <numerusform>WooCommerce odrzucił %n warianty, które pominięto: %1</numerusform>
            <numerusform>WooCommerce odrzucił %n wariantów, które pominięto: %1</numerusform>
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
