<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name></name>
    <message id="images">
        <source>Images</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation>Images</translation>
    </message>
    <message id="optional_count" numerus="yes">
        <source>Optional (%n)</source>
        <translation>
            <numerusform>Optionnel (%n)</numerusform>
            <numerusform>Optionnel (%n)</numerusform>
        </translation>
    </message>
    <message id="field_required">
        <source>This field is required</source>
        <translation>Ce champ est obligatoire</translation>
    </message>
    <message id="validation_required_fields_missing">
        <source>Please fill in all required fields before saving</source>
        <translation>Veuillez remplir tous les champs obligatoires avant d&apos;enregistrer</translation>
    </message>
    <message id="logout">
        <source>Logout</source>
        <translation>Déconnexion</translation>
    </message>
    <message id="email">
        <source>Email</source>
        <translation>E-mail</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message id="sign_in">
        <source>Sign In</source>
        <translation>Se connecter</translation>
    </message>
    <message id="register">
        <source>Register</source>
        <translation>S&apos;inscrire</translation>
    </message>
    <message id="full_name">
        <source>Full Name</source>
        <translation>Nom complet</translation>
    </message>
    <message id="please_enter_email">
        <source>Please enter your email</source>
        <translation>Veuillez saisir votre e-mail</translation>
    </message>
    <message id="please_enter_valid_email">
        <source>Please enter a valid email</source>
        <translation>Veuillez saisir un e-mail valide</translation>
    </message>
    <message id="please_enter_password">
        <source>Please enter your password</source>
        <translation>Veuillez saisir votre mot de passe</translation>
    </message>
    <message id="please_enter_name">
        <source>Please enter your name</source>
        <translation>Veuillez saisir votre nom</translation>
    </message>
    <message id="sign_in_with">
        <source>Sign in with %1</source>
        <translation>Se connecter avec %1</translation>
    </message>
    <message id="current_product">
        <source>Current product</source>
        <translation>Produit actuel</translation>
    </message>
    <message id="untitled">
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message id="add_product">
        <source>Add Product</source>
        <translation>Ajouter un produit</translation>
    </message>
    <message id="tooltip_save_product">
        <source>Save current product to your CRM</source>
        <translation>Créer le produit actuel dans votre catalogue</translation>
    </message>
    <message id="tooltip_save_all_products">
        <source>Save all products to your CRM</source>
        <translation>Créer tous les produits dans votre catalogue</translation>
    </message>
    <message id="tooltip_clear_all_products">
        <source>Clear all products data</source>
        <translation>Effacer les données de tous les produits</translation>
    </message>
    <message id="tooltip_clear_field">
        <source>Clear field</source>
        <translation>Effacer le champ</translation>
    </message>
    <message id="tooltip_send_feedback">
        <source>Send feedback</source>
        <translation>Envoyer un avis</translation>
    </message>
    <message id="tooltip_show_tutorial">
        <source>Show tutorial</source>
        <translation>Afficher le tutoriel</translation>
    </message>
    <message id="tooltip_pause_clipboard">
        <source>Pause clipboard monitoring</source>
        <translation>Mettre en pause la surveillance du presse-papiers</translation>
    </message>
    <message id="tooltip_resume_clipboard">
        <source>Resume clipboard monitoring</source>
        <translation>Reprendre la surveillance du presse-papiers</translation>
    </message>
    <message id="tooltip_no_product_data">
        <source>No product data to save</source>
        <translation>Aucune donnée produit à enregistrer</translation>
    </message>
    <message id="close">
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation>OK</translation>
    </message>
    <message id="done">
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>Thème</translation>
    </message>
    <message id="choose_theme">
        <source>Choose Theme</source>
        <translation>Choisir un thème</translation>
    </message>
    <message id="about">
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message id="version">
        <source>Version %1</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation>Version %1</translation>
    </message>
    <message id="confirm_action">
        <source>Confirm Action</source>
        <translation>Confirmer l&apos;action</translation>
    </message>
    <message id="confirm_clear_all">
        <source>Are you sure you want to clear all data?</source>
        <translation>Voulez-vous vraiment effacer toutes les données ?</translation>
    </message>
    <message id="link_copied">
        <source>Link copied to clipboard</source>
        <translation>Lien copié dans le presse-papiers</translation>
    </message>
    <message id="download_update">
        <source>Download Update</source>
        <translation>Télécharger la mise à jour</translation>
    </message>
    <message id="update_banner_text">
        <source>A new version (%1) is available. Please download the latest version from the website.</source>
        <translation>Une nouvelle version (%1) est disponible. Veuillez télécharger la dernière version depuis le site web.</translation>
    </message>
    <message id="update_browser_opened">
        <source>A new version is available. Your browser should have opened the download page.</source>
        <translation>Une nouvelle version est disponible. Votre navigateur devrait avoir ouvert la page de téléchargement.</translation>
    </message>
    <message id="update_copy_link">
        <source>A new version is available. Please copy the link below to download:</source>
        <translation>Une nouvelle version est disponible. Veuillez copier le lien ci-dessous pour la télécharger :</translation>
    </message>
    <message id="update_paste_in_browser">
        <source>If the webpage did not open, please copy this link and paste it in your browser.</source>
        <translation>Si la page web ne s&apos;est pas ouverte, veuillez copier ce lien et le coller dans votre navigateur.</translation>
    </message>
    <message id="dismiss">
        <source>Dismiss</source>
        <translation>Ignorer</translation>
    </message>
    <message id="copy_link">
        <source>Copy link</source>
        <translation>Copier le lien</translation>
    </message>
    <message id="extraction_failed">
        <source>Extraction failed: %1</source>
        <translation type="vanished">Échec de l&apos;extraction : %1</translation>
    </message>
    <message id="clip">
        <source>Clip</source>
        <translation>Créer</translation>
    </message>
    <message id="clip_all">
        <source>Clip All</source>
        <translation>Tout créer</translation>
    </message>
    <message id="clear_all">
        <source>Clear All</source>
        <translation>Tout effacer</translation>
    </message>
    <message id="delete">
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message id="fetch_product_data">
        <source>Fetch product data</source>
        <translation>Récupérer les données du produit</translation>
    </message>
    <message id="product_data_found_ai">
        <source>Product data extracted (AI: %1)</source>
        <translation>Données produit extraites (IA : %1)</translation>
    </message>
    <message id="product_data_found_rule_based">
        <source>Product data extracted (rule-based)</source>
        <translation>Données produit extraites (extraction par règles)</translation>
    </message>
    <message id="product_data_found_ai_fallback">
        <source>AI unavailable: %1. Used rule-based extraction.</source>
        <translation>IA indisponible : %1. Extraction basée sur des règles utilisée.</translation>
    </message>
    <message id="no_product_data_found">
        <source>No product data found at this URL</source>
        <translation type="vanished">Aucune donnée produit trouvée à cette URL</translation>
    </message>
    <message id="extracting_product_data">
        <source>Extracting product data…</source>
        <translation type="vanished">Extraction des données produit…</translation>
    </message>
    <message id="no_crm_admin">
        <source>No CRM connection configured. Please connect to %1 to configure your CRM connection.</source>
        <translation>Aucune connexion CRM configurée. Veuillez vous rendre sur %1 pour configurer votre connexion CRM.</translation>
    </message>
    <message id="no_crm_user">
        <source>Please contact your admin to configure a CRM connection.</source>
        <translation>Veuillez contacter votre administrateur pour configurer une connexion CRM.</translation>
    </message>
    <message id="configure_crm">
        <source>Configure CRM</source>
        <translation>Configurer le CRM</translation>
    </message>
    <message id="crm_login">
        <source>CRM Login</source>
        <translation>Connexion au CRM</translation>
    </message>
    <message id="crm_login_description">
        <source>Enter your CRM credentials to access product data. Your credentials are stored securely on this device.</source>
        <translation>Saisissez vos identifiants CRM pour accéder aux données produit. Vos identifiants sont stockés de manière sécurisée sur cet appareil.</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>Nom d&apos;utilisateur</translation>
    </message>
    <message id="username_required">
        <source>Please enter your username</source>
        <translation>Veuillez saisir votre nom d&apos;utilisateur</translation>
    </message>
    <message id="password_required">
        <source>Please enter your password</source>
        <translation>Veuillez saisir votre mot de passe</translation>
    </message>
    <message id="connect_to_crm">
        <source>Connect to CRM</source>
        <translation>Se connecter au CRM</translation>
    </message>
    <message id="shopify_login_description">
        <source>Connect with your Shopify staff account to access product data. You will be redirected to Shopify to authorize access.</source>
        <translation>Connectez-vous avec votre compte collaborateur Shopify pour accéder aux données produit. Vous serez redirigé vers Shopify pour autoriser l&apos;accès.</translation>
    </message>
    <message id="connect_with_shopify">
        <source>Connect with Shopify</source>
        <translation>Se connecter avec Shopify</translation>
    </message>
    <message id="connecting">
        <source>Connecting...</source>
        <translation>Connexion en cours...</translation>
    </message>
    <message id="search_fields">
        <source>Search fields...</source>
        <translation>Rechercher des champs...</translation>
    </message>
    <message id="required_fields">
        <source>Required fields</source>
        <translation>Champs obligatoires</translation>
    </message>
    <message id="other_fields">
        <source>Other fields</source>
        <translation>Autres champs</translation>
    </message>
    <message id="attribute_name">
        <source>Attribute Name</source>
        <translation>Nom de l&apos;attribut</translation>
    </message>
    <message id="attribute_values">
        <source>Attribute Values (comma separated)</source>
        <translation>Valeurs de l&apos;attribut (séparées par des virgules)</translation>
    </message>
    <message id="add_attribute">
        <source>Add Attribute</source>
        <translation>Ajouter un attribut</translation>
    </message>
    <message id="clipboard_image_hint">
        <source>If the copied image doesn&apos;t appear, please try using a different browser</source>
        <translation>Si l&apos;image copiée n&apos;apparaît pas, essayez d&apos;utiliser un autre navigateur</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="refresh">
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message id="session_expired">
        <source>Session Expired</source>
        <translation>Session expirée</translation>
    </message>
    <message id="session_expired_message">
        <source>Your session has expired. Please log in again.</source>
        <translation>Votre session a expiré. Veuillez vous reconnecter.</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message id="app_name">
        <source>Marbleweft</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation>Marbleweft</translation>
    </message>
    <message id="app_subtitle">
        <source>Multi-CRM Product Management</source>
        <translation>Gestion de produits multi-CRM</translation>
    </message>
    <message id="tutorial_welcome_title">
        <source>Welcome to Marbleweft</source>
        <translation>Bienvenue dans Marbleweft</translation>
    </message>
    <message id="tutorial_welcome_desc">
        <source>To use the application, simply copy the data - text or images - you need to create your product. This data can come from anywhere: PDFs, Excel sheets, documents, webpages. Make sure the monitoring is running.</source>
        <translation>Pour utiliser l&apos;application, copiez simplement les données – textes ou images – dont vous avez besoin pour créer votre produit. Ces données peuvent provenir de n&apos;importe où : PDF, feuilles Excel, documents, pages web. Assurez-vous que la surveillance est active.</translation>
    </message>
    <message id="tutorial_privacy_warning_title">
        <source>Privacy Warning</source>
        <translation>Avertissement de confidentialité</translation>
    </message>
    <message id="tutorial_privacy_warning_desc">
        <source>Be careful, everything you copy will be recorded here. Your sensitive data might become visible so pause the monitoring with this button.</source>
        <translation>Attention, tout ce que vous copiez sera enregistré ici. Vos données sensibles pourraient devenir visibles, alors mettez la surveillance en pause avec ce bouton.</translation>
    </message>
    <message id="tutorial_clipboard_items_title">
        <source>Clipboard Items</source>
        <translation>Éléments du presse-papiers</translation>
    </message>
    <message id="tutorial_clipboard_items_desc">
        <source>Copied text appears here. Click an item to select it, then click a form field to paste automatically.</source>
        <translation>Le texte copié apparaît ici. Cliquez sur un élément pour le sélectionner, puis sur un champ du formulaire pour le coller automatiquement.</translation>
    </message>
    <message id="tutorial_product_list_title">
        <source>Product List</source>
        <translation>Liste des produits</translation>
    </message>
    <message id="tutorial_product_list_desc">
        <source>Your products appear here. Click any product card to edit it in the form panel.</source>
        <translation>Vos produits apparaissent ici. Cliquez sur une fiche produit pour la modifier dans le panneau du formulaire.</translation>
    </message>
    <message id="tutorial_add_product_title">
        <source>Add New Product</source>
        <translation>Ajouter un nouveau produit</translation>
    </message>
    <message id="tutorial_add_product_desc">
        <source>Create a new product. The form on the right will be ready for input.</source>
        <translation>Créez un nouveau produit. Le formulaire de droite sera prêt pour la saisie.</translation>
    </message>
    <message id="tutorial_product_form_title">
        <source>Product Form</source>
        <translation>Formulaire produit</translation>
    </message>
    <message id="tutorial_product_form_desc">
        <source>Fill in product details here. Required fields are marked and must be completed before saving.</source>
        <translation>Renseignez ici les détails du produit. Les champs obligatoires sont signalés et doivent être remplis avant l&apos;enregistrement.</translation>
    </message>
    <message id="tutorial_save_product_title">
        <source>Save Product</source>
        <translation>Enregistrer le produit</translation>
    </message>
    <message id="tutorial_save_product_desc">
        <source>Save the current product to your CRM. Ensure all required fields are filled.</source>
        <translation>Enregistrez le produit actuel dans votre CRM. Assurez-vous que tous les champs obligatoires sont remplis.</translation>
    </message>
    <message id="tutorial_save_all_title">
        <source>Save All Products</source>
        <translation>Enregistrer tous les produits</translation>
    </message>
    <message id="tutorial_save_all_desc">
        <source>Save all products in your list to the CRM at once.</source>
        <translation>Enregistrez en une seule fois tous les produits de votre liste dans le CRM.</translation>
    </message>
    <message id="tutorial_help_title">
        <source>Need Help?</source>
        <translation>Besoin d&apos;aide ?</translation>
    </message>
    <message id="tutorial_help_desc">
        <source>Click this button anytime to replay the tutorial. Happy cataloging!</source>
        <translation>Cliquez sur ce bouton à tout moment pour revoir le tutoriel. Bon catalogage !</translation>
    </message>
    <message id="tutorial_next">
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message id="tutorial_done">
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message id="tutorial_skip">
        <source>Skip</source>
        <translation>Passer</translation>
    </message>
    <message id="tutorial_i_understand">
        <source>I Understand</source>
        <translation>J&apos;ai compris</translation>
    </message>
    <message id="tutorial_got_it">
        <source>Got it</source>
        <translation>Compris</translation>
    </message>
    <message id="tutorial_url_extraction_title">
        <source>URL Product Extraction</source>
        <translation>Extraction de produit depuis une URL</translation>
    </message>
    <message id="tutorial_url_extraction_desc">
        <source>Copy a product URL from any website and Marbleweft will automatically try to extract product data (name, price, images, specifications). Note: This feature uses web scraping and results may be imprecise or incomplete depending on the website structure.</source>
        <translation>Copiez l&apos;URL d&apos;un produit depuis n&apos;importe quel site web et Marbleweft essaiera automatiquement d&apos;en extraire les données (nom, prix, images, caractéristiques). Remarque : cette fonction repose sur l&apos;extraction de pages web (web scraping) et les résultats peuvent être imprécis ou incomplets selon la structure du site.</translation>
    </message>
    <message id="clear_copy_board">
        <source>Clear copy board</source>
        <translation>Vider le presse-papiers</translation>
    </message>
    <message id="or_sign_in_with">
        <source>Or sign in with</source>
        <translation>Ou connectez-vous avec</translation>
    </message>
    <message id="or_register_with">
        <source>Or register with</source>
        <translation>Ou inscrivez-vous avec</translation>
    </message>
    <message id="register_with">
        <source>Register with %1</source>
        <translation>S&apos;inscrire avec %1</translation>
    </message>
    <message id="error_loading_providers">
        <source>Error loading providers</source>
        <translation>Erreur lors du chargement des fournisseurs</translation>
    </message>
    <message id="no_oauth_providers_configured">
        <source>No OAuth providers configured</source>
        <translation type="vanished">Aucun fournisseur OAuth configuré</translation>
    </message>
    <message id="please_use_email_password">
        <source>Please use email/password authentication</source>
        <translation type="vanished">Veuillez utiliser l&apos;authentification par e-mail et mot de passe</translation>
    </message>
    <message id="remember_me">
        <source>Remember me for 30 days</source>
        <translation>Se souvenir de moi pendant 30 jours</translation>
    </message>
    <message id="data_processing_consent">
        <source>Data Processing Consent</source>
        <translation>Consentement au traitement des données</translation>
    </message>
    <message id="technical_required">
        <source>Technical (Required)</source>
        <translation>Technique (obligatoire)</translation>
    </message>
    <message id="technical_description">
        <source>Essential data processing for the service to function.</source>
        <translation>Traitement des données indispensable au fonctionnement du service.</translation>
    </message>
    <message id="analytics_optional">
        <source>Analytics (Optional)</source>
        <translation>Statistiques (facultatif)</translation>
    </message>
    <message id="analytics_description">
        <source>Anonymized usage data to improve the app.</source>
        <translation>Données d&apos;utilisation anonymisées pour améliorer l&apos;application.</translation>
    </message>
    <message id="marketing_optional">
        <source>Marketing (Optional)</source>
        <translation>Marketing (facultatif)</translation>
    </message>
    <message id="marketing_description">
        <source>Receive product updates and promotional communications.</source>
        <translation>Recevoir des nouveautés produit et des communications promotionnelles.</translation>
    </message>
    <message id="consent_dialog_title">
        <source>Data Preferences</source>
        <translation>Préférences de données</translation>
    </message>
    <message id="consent_dialog_description">
        <source>Please review and confirm your data processing preferences. You can change these at any time in Settings.</source>
        <translation>Veuillez vérifier et confirmer vos préférences de traitement des données. Vous pouvez les modifier à tout moment dans les Paramètres.</translation>
    </message>
    <message id="consent_technical_description">
        <source>Required for login, security, and app functionality.</source>
        <translation>Nécessaire pour la connexion, la sécurité et le fonctionnement de l&apos;application.</translation>
    </message>
    <message id="consent_analytics_description">
        <source>Usage data helps us improve features and fix bugs.</source>
        <translation>Les données d&apos;utilisation nous aident à améliorer les fonctionnalités et à corriger les bugs.</translation>
    </message>
    <message id="consent_marketing_description">
        <source>Product updates, tips, and promotional offers.</source>
        <translation>Nouveautés produit, conseils et offres promotionnelles.</translation>
    </message>
    <message id="consent_save">
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message id="manage_consent">
        <source>Data Preferences</source>
        <translation>Préférences de données</translation>
    </message>
    <message id="auth_failed">
        <source>Authentication failed</source>
        <translation>Échec de l&apos;authentification</translation>
    </message>
    <message id="help_support">
        <source>Help &amp; Support</source>
        <translation>Aide et support</translation>
    </message>
    <message id="my_tickets">
        <source>My Tickets</source>
        <translation>Mes tickets</translation>
    </message>
    <message id="how_can_we_help">
        <source>How can we help?</source>
        <translation>Comment pouvons-nous vous aider ?</translation>
    </message>
    <message id="help_subtitle">
        <source>Browse our frequently asked questions or create a support ticket.</source>
        <translation>Parcourez nos questions fréquentes ou créez un ticket d&apos;assistance.</translation>
    </message>
    <message id="still_need_help">
        <source>Still need help?</source>
        <translation>Vous avez encore besoin d&apos;aide ?</translation>
    </message>
    <message id="still_need_help_desc">
        <source>Create a support ticket and our team will get back to you.</source>
        <translation>Créez un ticket d&apos;assistance et notre équipe reviendra vers vous.</translation>
    </message>
    <message id="need_more_help">
        <source>Need more help?</source>
        <translation>Besoin de plus d&apos;aide ?</translation>
    </message>
    <message id="need_more_help_desc">
        <source>Contact your organization administrator for support.</source>
        <translation>Contactez l&apos;administrateur de votre organisation pour obtenir de l&apos;aide.</translation>
    </message>
    <message id="create_ticket">
        <source>Create Ticket</source>
        <translation>Créer un ticket</translation>
    </message>
    <message id="faq_getting_started">
        <source>Getting Started</source>
        <translation>Premiers pas</translation>
    </message>
    <message id="faq_how_connect_crm">
        <source>How do I connect my CRM?</source>
        <translation>Comment connecter mon CRM ?</translation>
    </message>
    <message id="faq_how_connect_crm_answer">
        <source>Go to the admin portal (%1), navigate to CRM Connection, and enter your CRM credentials. We currently support Odoo (Community and Enterprise) and Shopify. More integrations are coming soon.</source>
        <translation>Rendez-vous sur le portail d&apos;administration (%1), ouvrez Connexion CRM et saisissez vos identifiants CRM. Nous prenons actuellement en charge Odoo (Community et Enterprise) et Shopify. D&apos;autres intégrations arrivent bientôt.</translation>
    </message>
    <message id="faq_what_crm_supported">
        <source>What CRM systems are supported?</source>
        <translation>Quels CRM sont pris en charge ?</translation>
    </message>
    <message id="faq_what_crm_supported_answer">
        <source>We currently support Odoo (Community and Enterprise) and Shopify. More integrations are coming soon.</source>
        <translation>Nous prenons actuellement en charge Odoo (Community et Enterprise) et Shopify. D&apos;autres intégrations arrivent bientôt.</translation>
    </message>
    <message id="faq_how_invite_team">
        <source>How do I invite team members?</source>
        <translation>Comment inviter des membres de l&apos;équipe ?</translation>
    </message>
    <message id="faq_how_invite_team_answer">
        <source>In the back office (%1), go to Users and click &quot;Invite User&quot;. Enter their email address and they will receive an invitation to join your organization.</source>
        <translation>Dans le back-office (%1), allez dans Utilisateurs et cliquez sur « Inviter un utilisateur ». Saisissez son adresse e-mail et la personne recevra une invitation à rejoindre votre organisation.</translation>
    </message>
    <message id="faq_crm_connection">
        <source>CRM Connection</source>
        <translation>Connexion CRM</translation>
    </message>
    <message id="faq_odoo_failed">
        <source>My Odoo connection failed - what should I check?</source>
        <translation>Ma connexion Odoo a échoué – que dois-je vérifier ?</translation>
    </message>
    <message id="faq_odoo_failed_answer">
        <source>Verify that: 1) Your Odoo URL is correct and accessible, 2) Your database name matches exactly, 3) Your credentials are valid, 4) API access is enabled in Odoo.</source>
        <translation>Vérifiez que : 1) l&apos;URL de votre Odoo est correcte et accessible, 2) le nom de votre base de données correspond exactement, 3) vos identifiants sont valides, 4) l&apos;accès API est activé dans Odoo.</translation>
    </message>
    <message id="faq_odoo_database">
        <source>How do I find my Odoo database name?</source>
        <translation>Comment trouver le nom de ma base de données Odoo ?</translation>
    </message>
    <message id="faq_odoo_database_answer">
        <source>The database name appears in your Odoo URL after logging in, or you can find it in Settings &gt; Technical &gt; System Parameters.</source>
        <translation>Le nom de la base de données apparaît dans l&apos;URL de votre Odoo après la connexion, ou vous pouvez le trouver dans Paramètres &gt; Technique &gt; Paramètres système.</translation>
    </message>
    <message id="faq_multiple_crm">
        <source>Can I connect multiple CRMs?</source>
        <translation>Puis-je connecter plusieurs CRM ?</translation>
    </message>
    <message id="faq_multiple_crm_answer">
        <source>Currently, each organization connects to one primary CRM. Contact support if you need multi-CRM connectivity.</source>
        <translation>Actuellement, chaque organisation se connecte à un seul CRM principal. Contactez le support si vous avez besoin de connecter plusieurs CRM.</translation>
    </message>
    <message id="faq_field_config">
        <source>Field Configuration</source>
        <translation>Configuration des champs</translation>
    </message>
    <message id="faq_reorder_fields">
        <source>How do I reorder product fields?</source>
        <translation>Comment réorganiser les champs produit ?</translation>
    </message>
    <message id="faq_reorder_fields_answer">
        <source>In the back office (%1), go to Field Configuration. Drag and drop fields to change their order, or click on a field to edit its visibility and display settings.</source>
        <translation>Dans le back-office (%1), allez dans Configuration des champs. Glissez-déposez les champs pour changer leur ordre, ou cliquez sur un champ pour modifier sa visibilité et ses paramètres d&apos;affichage.</translation>
    </message>
    <message id="faq_hide_fields">
        <source>Can I hide fields from the form?</source>
        <translation>Puis-je masquer des champs du formulaire ?</translation>
    </message>
    <message id="faq_hide_fields_answer">
        <source>Yes, in Field Configuration you can toggle visibility for each field. Hidden fields will not appear in the desktop app.</source>
        <translation>Oui, dans Configuration des champs, vous pouvez activer ou désactiver la visibilité de chaque champ. Les champs masqués n&apos;apparaîtront pas dans l&apos;application de bureau.</translation>
    </message>
    <message id="faq_fields_not_showing">
        <source>Why are my CRM fields not showing?</source>
        <translation>Pourquoi mes champs CRM ne s&apos;affichent-ils pas ?</translation>
    </message>
    <message id="faq_fields_not_showing_answer">
        <source>Make sure to click &quot;Sync Fields&quot; in the back office after connecting your CRM. This fetches the latest field definitions from your CRM system.</source>
        <translation>Veillez à cliquer sur « Synchroniser les champs » dans le back-office après avoir connecté votre CRM. Cela récupère les dernières définitions de champs de votre CRM.</translation>
    </message>
    <message id="faq_billing">
        <source>Billing &amp; Subscription</source>
        <translation>Facturation et abonnement</translation>
    </message>
    <message id="faq_per_seat_pricing">
        <source>How does per-seat pricing work?</source>
        <translation>Comment fonctionne la tarification par utilisateur ?</translation>
    </message>
    <message id="faq_per_seat_pricing_answer">
        <source>You are charged based on the number of active users in your organization. Adding a new user increases your monthly bill; removing users decreases it.</source>
        <translation>Vous êtes facturé en fonction du nombre d&apos;utilisateurs actifs dans votre organisation. L&apos;ajout d&apos;un utilisateur augmente votre facture mensuelle ; la suppression d&apos;utilisateurs la réduit.</translation>
    </message>
    <message id="faq_add_users">
        <source>How do I add more users?</source>
        <translation>Comment ajouter des utilisateurs ?</translation>
    </message>
    <message id="faq_add_users_answer">
        <source>Invite users through the back office (%1). Your subscription will automatically adjust to include the new seats.</source>
        <translation>Invitez des utilisateurs depuis le back-office (%1). Votre abonnement s&apos;ajustera automatiquement pour inclure les nouveaux postes.</translation>
    </message>
    <message id="faq_cancel_subscription">
        <source>How do I cancel my subscription?</source>
        <translation>Comment résilier mon abonnement ?</translation>
    </message>
    <message id="faq_cancel_subscription_answer">
        <source>Go to Settings in the back office (%1) and click &quot;Cancel Subscription&quot;. Your access will continue until the end of the current billing period.</source>
        <translation>Allez dans Paramètres dans le back-office (%1) et cliquez sur « Résilier l&apos;abonnement ». Votre accès sera maintenu jusqu&apos;à la fin de la période de facturation en cours.</translation>
    </message>
    <message id="faq_account">
        <source>Account Management</source>
        <translation>Gestion du compte</translation>
    </message>
    <message id="faq_change_password">
        <source>How do I change my password?</source>
        <translation>Comment changer mon mot de passe ?</translation>
    </message>
    <message id="faq_change_password_answer">
        <source>Go to Settings in the back office (%1) and select &quot;Change Password&quot;. You will need to enter your current password to set a new one.</source>
        <translation>Allez dans Paramètres dans le back-office (%1) et sélectionnez « Changer le mot de passe ». Vous devrez saisir votre mot de passe actuel pour en définir un nouveau.</translation>
    </message>
    <message id="faq_update_company">
        <source>How do I update my company name?</source>
        <translation>Comment modifier le nom de mon entreprise ?</translation>
    </message>
    <message id="faq_update_company_answer">
        <source>In Settings, you can edit your organization display name. This change will be reflected across all team members.</source>
        <translation>Dans Paramètres, vous pouvez modifier le nom d&apos;affichage de votre organisation. Ce changement s&apos;appliquera à tous les membres de l&apos;équipe.</translation>
    </message>
    <message id="faq_delete_account">
        <source>How do I delete my account?</source>
        <translation>Comment supprimer mon compte ?</translation>
    </message>
    <message id="faq_delete_account_answer">
        <source>Contact support to request account deletion. For regular users, this removes only your personal account from the organization. If you are an admin and want to delete the entire organization, please specify that in your request.</source>
        <translation>Contactez le support pour demander la suppression de votre compte. Pour les utilisateurs standard, seul votre compte personnel est retiré de l&apos;organisation. Si vous êtes administrateur et souhaitez supprimer toute l&apos;organisation, veuillez le préciser dans votre demande.</translation>
    </message>
    <message id="my_support_tickets">
        <source>My Support Tickets</source>
        <translation>Mes tickets d&apos;assistance</translation>
    </message>
    <message id="new_ticket">
        <source>New Ticket</source>
        <translation>Nouveau ticket</translation>
    </message>
    <message id="filter">
        <source>Filter:</source>
        <translation>Filtre :</translation>
    </message>
    <message id="filter_all">
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message id="filter_open">
        <source>Open</source>
        <translation>Ouverts</translation>
    </message>
    <message id="filter_in_progress">
        <source>In Progress</source>
        <translation>En cours</translation>
    </message>
    <message id="filter_awaiting_reply">
        <source>Awaiting Reply</source>
        <translation>En attente de réponse</translation>
    </message>
    <message id="filter_resolved">
        <source>Resolved</source>
        <translation>Résolus</translation>
    </message>
    <message id="no_tickets_filter">
        <source>No tickets match this filter</source>
        <translation>Aucun ticket ne correspond à ce filtre</translation>
    </message>
    <message id="no_tickets_yet">
        <source>No support tickets yet</source>
        <translation>Aucun ticket d&apos;assistance pour le moment</translation>
    </message>
    <message id="no_tickets_desc">
        <source>Create a ticket when you need help</source>
        <translation>Créez un ticket lorsque vous avez besoin d&apos;aide</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message id="reply_needed">
        <source>Reply needed</source>
        <translation>Réponse attendue</translation>
    </message>
    <message id="failed_load_tickets">
        <source>Failed to load tickets</source>
        <translation>Échec du chargement des tickets</translation>
    </message>
    <message id="ticket_number">
        <source>Ticket #</source>
        <translation>Ticket n°</translation>
    </message>
    <message id="ticket_details">
        <source>Ticket Details</source>
        <translation>Détails du ticket</translation>
    </message>
    <message id="created">
        <source>Created</source>
        <translation>Créé le</translation>
    </message>
    <message id="support_label">
        <source>Support</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation>Support</translation>
    </message>
    <message id="you_label">
        <source>You</source>
        <translation>Vous</translation>
    </message>
    <message id="type_reply">
        <source>Type your reply...</source>
        <translation>Saisissez votre réponse...</translation>
    </message>
    <message id="send">
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message id="sending">
        <source>Sending...</source>
        <translation>Envoi en cours...</translation>
    </message>
    <message id="ticket_closed_message">
        <source>This ticket is closed and cannot receive replies</source>
        <translation>Ce ticket est fermé et ne peut plus recevoir de réponses</translation>
    </message>
    <message id="reply_sent">
        <source>Reply sent successfully</source>
        <translation>Réponse envoyée</translation>
    </message>
    <message id="failed_send_reply">
        <source>Failed to send reply</source>
        <translation>Échec de l&apos;envoi de la réponse</translation>
    </message>
    <message id="ticket_not_found">
        <source>Ticket not found</source>
        <translation>Ticket introuvable</translation>
    </message>
    <message id="failed_load_ticket">
        <source>Failed to load ticket</source>
        <translation>Échec du chargement du ticket</translation>
    </message>
    <message id="today_at">
        <source>Today at</source>
        <translation>Aujourd&apos;hui à</translation>
    </message>
    <message id="yesterday_at">
        <source>Yesterday at</source>
        <translation>Hier à</translation>
    </message>
    <message id="create_support_ticket">
        <source>Create Support Ticket</source>
        <translation>Créer un ticket d&apos;assistance</translation>
    </message>
    <message id="category">
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message id="subject">
        <source>Subject</source>
        <translation>Objet</translation>
    </message>
    <message id="subject_hint">
        <source>Brief summary of your issue</source>
        <translation>Bref résumé de votre problème</translation>
    </message>
    <message id="subject_required">
        <source>Please enter a subject</source>
        <translation>Veuillez saisir un objet</translation>
    </message>
    <message id="subject_min_length">
        <source>Subject must be at least 5 characters</source>
        <translation>L&apos;objet doit comporter au moins 5 caractères</translation>
    </message>
    <message id="subject_max_length">
        <source>Subject must be %1 characters or less</source>
        <translation>L&apos;objet doit comporter %1 caractères au maximum</translation>
    </message>
    <message id="message">
        <source>Message</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation>Message</translation>
    </message>
    <message id="message_hint">
        <source>Describe your issue in detail...</source>
        <translation>Décrivez votre problème en détail...</translation>
    </message>
    <message id="message_required">
        <source>Please enter a message</source>
        <translation>Veuillez saisir un message</translation>
    </message>
    <message id="message_min_length">
        <source>Message must be at least 20 characters</source>
        <translation>Le message doit comporter au moins 20 caractères</translation>
    </message>
    <message id="ticket_created">
        <source>Support ticket created successfully</source>
        <translation>Ticket d&apos;assistance créé</translation>
    </message>
    <message id="ticket_create_failed">
        <source>Failed to create ticket. Please try again.</source>
        <translation>Échec de la création du ticket. Veuillez réessayer.</translation>
    </message>
    <message id="confirm_password">
        <source>Confirm Password</source>
        <translation>Confirmer le mot de passe</translation>
    </message>
    <message id="please_confirm_password">
        <source>Please confirm your password</source>
        <translation>Veuillez confirmer votre mot de passe</translation>
    </message>
    <message id="passwords_do_not_match">
        <source>Passwords do not match</source>
        <translation>Les mots de passe ne correspondent pas</translation>
    </message>
    <message id="email_already_registered">
        <source>This email is already registered.</source>
        <translation>Cet e-mail est déjà enregistré.</translation>
    </message>
    <message id="email_or_password_incorrect">
        <source>Email or password incorrect.</source>
        <translation>E-mail ou mot de passe incorrect.</translation>
    </message>
    <message id="create_account">
        <source>Create Account</source>
        <translation>Créer un compte</translation>
    </message>
    <message id="password_min_12_chars">
        <source>Password must be at least 12 characters long</source>
        <translation>Le mot de passe doit comporter au moins 12 caractères</translation>
    </message>
    <message id="password_too_common">
        <source>This password is too common. Please choose a more unique password.</source>
        <translation>Ce mot de passe est trop courant. Veuillez choisir un mot de passe plus original.</translation>
    </message>
    <message id="password_repeating_chars">
        <source>Password cannot have more than 2 identical characters in a row</source>
        <translation>Le mot de passe ne peut pas contenir plus de 2 caractères identiques à la suite</translation>
    </message>
    <message id="password_sequential_numbers">
        <source>Password cannot have more than 3 sequential numbers</source>
        <translation>Le mot de passe ne peut pas contenir plus de 3 chiffres consécutifs</translation>
    </message>
    <message id="two_factor_title">
        <source>Two-Factor Authentication</source>
        <translation>Authentification à deux facteurs</translation>
    </message>
    <message id="two_factor_enter_code">
        <source>Verification Code</source>
        <translation>Code de vérification</translation>
    </message>
    <message id="two_factor_enter_authenticator">
        <source>Enter the code from your authenticator app</source>
        <translation>Saisissez le code de votre application d&apos;authentification</translation>
    </message>
    <message id="two_factor_code_sent">
        <source>A verification code has been sent to your email</source>
        <translation>Un code de vérification a été envoyé à votre adresse e-mail</translation>
    </message>
    <message id="two_factor_verify">
        <source>Verify</source>
        <translation>Vérifier</translation>
    </message>
    <message id="two_factor_invalid_code">
        <source>Invalid verification code. Please try again.</source>
        <translation>Code de vérification invalide. Veuillez réessayer.</translation>
    </message>
    <message id="two_factor_back_to_login">
        <source>Back to Login</source>
        <translation>Retour à la connexion</translation>
    </message>
    <message id="general_info">
        <source>General Information</source>
        <translation type="vanished">Informations générales</translation>
    </message>
    <message id="attributes">
        <source>Attributes</source>
        <translation type="vanished">Attributs</translation>
    </message>
    <message id="optional">
        <source>Optional</source>
        <translation type="vanished">Optionnel</translation>
    </message>
    <message id="no_optional_fields">
        <source>No optional fields</source>
        <translation type="vanished">Aucun champ optionnel</translation>
    </message>
    <message id="login">
        <source>Login</source>
        <translation type="vanished">Connexion</translation>
    </message>
    <message id="sign_in_with_email">
        <source>Sign in with Email</source>
        <translation type="vanished">Se connecter avec un e-mail</translation>
    </message>
    <message id="back_to_oauth">
        <source>Back to OAuth</source>
        <translation type="vanished">Retour à OAuth</translation>
    </message>
    <message id="password_min_length">
        <source>Password must be at least 8 characters</source>
        <translation type="vanished">Le mot de passe doit comporter au moins 8 caractères</translation>
    </message>
    <message id="no_oauth_providers">
        <source>No OAuth providers configured</source>
        <translation type="vanished">Aucun fournisseur OAuth configuré</translation>
    </message>
    <message id="use_email_password">
        <source>Please use email/password authentication</source>
        <translation type="vanished">Veuillez utiliser l&apos;authentification par e-mail et mot de passe</translation>
    </message>
    <message id="products">
        <source>Products</source>
        <translation type="vanished">Produits</translation>
    </message>
    <message id="search_products">
        <source>Search products...</source>
        <translation type="vanished">Rechercher des produits...</translation>
    </message>
    <message id="create_product">
        <source>Create Product</source>
        <translation type="vanished">Créer le produit</translation>
    </message>
    <message id="update_product">
        <source>Update Product</source>
        <translation type="vanished">Mettre à jour le produit</translation>
    </message>
    <message id="delete_product">
        <source>Delete Product</source>
        <translation type="vanished">Supprimer le produit</translation>
    </message>
    <message id="product_name">
        <source>Product Name</source>
        <translation type="vanished">Nom du produit</translation>
    </message>
    <message id="product_category">
        <source>Product Category</source>
        <translation type="vanished">Catégorie du produit</translation>
    </message>
    <message id="sales_price">
        <source>Sales Price</source>
        <translation type="vanished">Prix de vente</translation>
    </message>
    <message id="product_type">
        <source>Product Type</source>
        <translation type="vanished">Type de produit</translation>
    </message>
    <message id="brand">
        <source>Brand</source>
        <translation type="vanished">Marque</translation>
    </message>
    <message id="modify">
        <source>Modify</source>
        <translation type="vanished">Modifier</translation>
    </message>
    <message id="ai_setup_in_progress">
        <source>AI setup in progress</source>
        <translation type="vanished">Configuration de l&apos;IA en cours</translation>
    </message>
    <message id="fetching_product_data">
        <source>Fetching product data...</source>
        <translation type="vanished">Récupération des données du produit...</translation>
    </message>
    <message id="product_data_found">
        <source>Product data found</source>
        <translation type="vanished">Données produit trouvées</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation type="vanished">Enregistrer</translation>
    </message>
    <message id="confirm">
        <source>Confirm</source>
        <translation type="vanished">Confirmer</translation>
    </message>
    <message id="edit">
        <source>Edit</source>
        <translation type="vanished">Modifier</translation>
    </message>
    <message id="add">
        <source>Add</source>
        <translation type="vanished">Ajouter</translation>
    </message>
    <message id="clear">
        <source>Clear</source>
        <translation type="vanished">Effacer</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation type="vanished">Rechercher</translation>
    </message>
    <message id="error">
        <source>Error</source>
        <translation type="vanished">Erreur</translation>
    </message>
    <message id="success">
        <source>Success</source>
        <translation type="vanished">Succès</translation>
    </message>
    <message id="loading">
        <source>Loading...</source>
        <translation type="vanished">Chargement...</translation>
    </message>
    <message id="english">
        <source>English</source>
        <translation type="vanished">Anglais</translation>
    </message>
    <message id="french">
        <source>French</source>
        <translation type="vanished">Français</translation>
    </message>
    <message id="german">
        <source>German</source>
        <translation type="vanished">Allemand</translation>
    </message>
    <message id="spanish">
        <source>Spanish</source>
        <translation type="vanished">Espagnol</translation>
    </message>
    <message id="polish">
        <source>Polish</source>
        <translation type="vanished">Polonais</translation>
    </message>
    <message id="tutorial_clipboard_monitoring_title">
        <source>Clipboard Monitoring</source>
        <translation type="vanished">Surveillance du presse-papiers</translation>
    </message>
    <message id="tutorial_clipboard_monitoring_desc">
        <source>Pause or resume clipboard monitoring. When active, copied text and images appear automatically in the panels.</source>
        <translation type="vanished">Mettez en pause ou reprenez la surveillance du presse-papiers. Lorsqu&apos;elle est active, les textes et images copiés apparaissent automatiquement dans les panneaux.</translation>
    </message>
    <message id="sign_in_with_provider">
        <source>Sign in with %1</source>
        <translation type="vanished">Se connecter avec %1</translation>
    </message>
    <message id="register_mode">
        <source>Register</source>
        <translation type="vanished">S&apos;inscrire</translation>
    </message>
    <message id="sign_in_mode">
        <source>Sign In</source>
        <translation type="vanished">Se connecter</translation>
    </message>
    <message id="password_requirements">
        <source>Password must be at least 12 characters. No more than 2 identical characters in a row. No more than 3 sequential numbers.</source>
        <translation type="vanished">Le mot de passe doit comporter au moins 12 caractères. Pas plus de 2 caractères identiques à la suite. Pas plus de 3 chiffres consécutifs.</translation>
    </message>
    <message id="product_fallback_name">
        <source>Product</source>
        <translation>Produit</translation>
    </message>
    <message id="save_success_title">
        <source>Success</source>
        <translation>Succès</translation>
    </message>
    <message id="product_saved_successfully">
        <source>Product saved successfully</source>
        <translation>Produit créé avec succès</translation>
    </message>
    <message id="error_saving_product">
        <source>Error saving product %1</source>
        <translation>Erreur lors de la création du produit %1</translation>
    </message>
    <message id="product_number">
        <source>Product %1</source>
        <translation>Produit %1</translation>
    </message>
    <message id="all_products_saved_successfully" numerus="yes">
        <source>All %n product(s) saved successfully!</source>
        <translation>
            <numerusform>%n produit créé avec succès !</numerusform>
            <numerusform>Les %n produits ont été créés avec succès !</numerusform>
        </translation>
    </message>
    <message id="products_saved_successfully" numerus="yes">
        <source>%n product(s) saved successfully.</source>
        <translation>
            <numerusform>%n produit créé avec succès.</numerusform>
            <numerusform>%n produits créés avec succès.</numerusform>
        </translation>
    </message>
    <message id="save_partial_title">
        <source>Partial Success</source>
        <translation>Succès partiel</translation>
    </message>
    <message id="products_failed" numerus="yes">
        <source>%n failed:</source>
        <translation>
            <numerusform>%n en échec :</numerusform>
            <numerusform>%n en échec :</numerusform>
        </translation>
    </message>
    <message id="failed_products_remain">
        <source>Failed products remain in the list.</source>
        <translation>Les produits non créés restent dans la liste.</translation>
    </message>
    <message id="save_error_title">
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message id="products_failed_to_save" numerus="yes">
        <source>Failed to save %n product(s):</source>
        <translation>
            <numerusform>Impossible de créer %n produit :</numerusform>
            <numerusform>Impossible de créer %n produits :</numerusform>
        </translation>
    </message>
    <message id="and_n_more" numerus="yes">
        <source>...and %n more</source>
        <translation>
            <numerusform>...et %n autre</numerusform>
            <numerusform>...et %n autres</numerusform>
        </translation>
    </message>
    <message id="ticket_status_open">
        <source>Open</source>
        <translation>Ouvert</translation>
    </message>
    <message id="ticket_status_in_progress">
        <source>In Progress</source>
        <translation>En cours</translation>
    </message>
    <message id="ticket_status_awaiting_reply">
        <source>Awaiting Reply</source>
        <translation>En attente de réponse</translation>
    </message>
    <message id="ticket_status_resolved">
        <source>Resolved</source>
        <translation>Résolu</translation>
    </message>
    <message id="ticket_status_closed">
        <source>Closed</source>
        <translation>Fermé</translation>
    </message>
    <message id="ticket_category_general">
        <source>General Question</source>
        <translation>Question générale</translation>
    </message>
    <message id="ticket_category_technical">
        <source>Technical Issue</source>
        <translation>Problème technique</translation>
    </message>
    <message id="ticket_category_billing">
        <source>Billing</source>
        <translation>Facturation</translation>
    </message>
    <message id="ticket_category_feature_request">
        <source>Feature Request</source>
        <translation>Demande de fonctionnalité</translation>
    </message>
    <message id="ticket_category_bug_report">
        <source>Bug Report</source>
        <translation>Signalement de bug</translation>
    </message>
    <message id="ticket_priority_low">
        <source>Low</source>
        <translation>Basse</translation>
    </message>
    <message id="ticket_priority_medium">
        <source>Medium</source>
        <translation>Moyenne</translation>
    </message>
    <message id="ticket_priority_high">
        <source>High</source>
        <translation>Haute</translation>
    </message>
    <message id="ticket_age_minutes" numerus="yes">
        <source>%nm ago</source>
        <translation>
            <numerusform>il y a %n min</numerusform>
            <numerusform>il y a %n min</numerusform>
        </translation>
    </message>
    <message id="ticket_age_hours" numerus="yes">
        <source>%nh ago</source>
        <translation>
            <numerusform>il y a %n h</numerusform>
            <numerusform>il y a %n h</numerusform>
        </translation>
    </message>
    <message id="ticket_age_yesterday">
        <source>Yesterday</source>
        <translation>Hier</translation>
    </message>
    <message id="ticket_age_days" numerus="yes">
        <source>%nd ago</source>
        <translation>
            <numerusform>il y a %n jour</numerusform>
            <numerusform>il y a %n jours</numerusform>
        </translation>
    </message>
    <message id="theme_name_ocean">
        <source>Ocean</source>
        <translation>Océan</translation>
    </message>
    <message id="theme_name_sage">
        <source>Sage</source>
        <translation>Sauge</translation>
    </message>
    <message id="theme_name_mocha">
        <source>Mocha</source>
        <translation>Moka</translation>
    </message>
    <message id="theme_name_slate">
        <source>Slate</source>
        <translation>Ardoise</translation>
    </message>
    <message id="theme_name_rose">
        <source>Rose</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation>Rose</translation>
    </message>
    <message id="theme_name_amethyst">
        <source>Amethyst</source>
        <translation>Améthyste</translation>
    </message>
    <message id="theme_name_midnight">
        <source>Dark Mode</source>
        <translation>Mode sombre</translation>
    </message>
    <message id="theme_description_ocean">
        <source>Calm cyan tones</source>
        <translation>Tons cyan apaisants</translation>
    </message>
    <message id="theme_description_sage">
        <source>Soft green tones</source>
        <translation>Tons verts doux</translation>
    </message>
    <message id="theme_description_mocha">
        <source>Warm brown tones</source>
        <translation>Tons bruns chaleureux</translation>
    </message>
    <message id="theme_description_slate">
        <source>Neutral gray tones</source>
        <translation>Tons gris neutres</translation>
    </message>
    <message id="theme_description_rose">
        <source>Soft pink tones</source>
        <translation>Tons roses doux</translation>
    </message>
    <message id="theme_description_amethyst">
        <source>Rich purple tones</source>
        <translation>Tons violets profonds</translation>
    </message>
    <message id="theme_description_midnight">
        <source>Easy on the eyes</source>
        <translation>Repose les yeux</translation>
    </message>
    <message id="feedback_title">
        <source>Send Feedback</source>
        <translation>Envoyer un avis</translation>
    </message>
    <message id="feedback_send">
        <source>Send Feedback</source>
        <translation>Envoyer l&apos;avis</translation>
    </message>
    <message id="feedback_rate_question">
        <source>How would you rate your experience?</source>
        <translation>Comment évaluez-vous votre expérience ?</translation>
    </message>
    <message id="feedback_tell_more">
        <source>Tell us more (optional)</source>
        <translation>Dites-nous en plus (facultatif)</translation>
    </message>
    <message id="feedback_comment_placeholder">
        <source>What do you like? What could be improved?</source>
        <translation>Qu&apos;appréciez-vous ? Que pourrait-on améliorer ?</translation>
    </message>
    <message id="feedback_thanks">
        <source>Thank you for your feedback!</source>
        <translation>Merci pour votre avis !</translation>
    </message>
    <message id="feedback_failed">
        <source>Failed to submit feedback. Please try again.</source>
        <translation>Impossible d&apos;envoyer l&apos;avis. Veuillez réessayer.</translation>
    </message>
    <message id="logout_anyway">
        <source>Log out anyway</source>
        <translation type="vanished">Se déconnecter quand même</translation>
    </message>
    <message id="logout_unsaved_work_title">
        <source>Unsaved Work</source>
        <translation type="vanished">Travail non enregistré</translation>
    </message>
    <message id="logout_unsaved_products_title">
        <source>Unsaved Products</source>
        <translation type="vanished">Produits non créés</translation>
    </message>
    <message id="logout_unsaved_work_message">
        <source>You began to fill in the product. Are you sure you want to disconnect? You will lose your work.</source>
        <translation type="vanished">Vous avez commencé à remplir le produit. Voulez-vous vraiment vous déconnecter ? Votre travail sera perdu.</translation>
    </message>
    <message id="logout_unsaved_products_message" numerus="yes">
        <source>You have %n unsaved product(s). They will be lost if you log out.</source>
        <translation type="vanished">
            <numerusform>Vous avez %n produit non créé. Il sera perdu si vous vous déconnectez.</numerusform>
            <numerusform>Vous avez %n produits non créés. Ils seront perdus si vous vous déconnectez.</numerusform>
        </translation>
    </message>
    <message id="loading_app">
        <source>Loading Marbleweft...</source>
        <translation>Chargement de Marbleweft...</translation>
    </message>
    <message id="remove_product">
        <source>Remove product</source>
        <translation>Retirer le produit</translation>
    </message>
    <message id="attributes_header">
        <source>Attributes</source>
        <translation>Attributs</translation>
    </message>
    <message id="search_choices">
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
    <message id="unknown_error">
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message id="user_fallback_name">
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message id="about_title">
        <source>About Marbleweft</source>
        <translation>À propos de Marbleweft</translation>
    </message>
    <message id="about_rights">
        <source>© Marbleweft. All rights reserved.</source>
        <translation>© Marbleweft. Tous droits réservés.</translation>
    </message>
    <message id="error_unexpected">
        <source>An unexpected error occurred. Please try again.</source>
        <translation>Une erreur inattendue s&apos;est produite. Veuillez réessayer.</translation>
    </message>
    <message id="error_invalid_request">
        <source>Invalid request. Please check your input.</source>
        <translation>Requête invalide. Veuillez vérifier votre saisie.</translation>
    </message>
    <message id="error_invalid_credentials">
        <source>Invalid email or password. Please try again.</source>
        <translation>E-mail ou mot de passe invalide. Veuillez réessayer.</translation>
    </message>
    <message id="error_access_denied">
        <source>Access denied. You don&apos;t have permission.</source>
        <translation>Accès refusé. Vous n&apos;avez pas l&apos;autorisation.</translation>
    </message>
    <message id="error_service_not_found">
        <source>Service not found. Please try again later.</source>
        <translation>Service introuvable. Veuillez réessayer plus tard.</translation>
    </message>
    <message id="error_email_registered">
        <source>This email is already registered.</source>
        <translation>Cet e-mail est déjà enregistré.</translation>
    </message>
    <message id="error_check_input">
        <source>Please check your input and try again.</source>
        <translation>Veuillez vérifier votre saisie et réessayer.</translation>
    </message>
    <message id="error_too_many_attempts">
        <source>Too many attempts. Please wait a moment.</source>
        <translation>Trop de tentatives. Veuillez patienter un instant.</translation>
    </message>
    <message id="error_connection_timed_out">
        <source>Connection timed out. Please check your internet.</source>
        <translation>Délai de connexion dépassé. Veuillez vérifier votre connexion Internet.</translation>
    </message>
    <message id="error_certificate">
        <source>Security certificate error.</source>
        <translation>Erreur de certificat de sécurité.</translation>
    </message>
    <message id="error_invalid_response">
        <source>Invalid response from server.</source>
        <translation>Réponse du serveur invalide.</translation>
    </message>
    <message id="error_request_cancelled">
        <source>Request was cancelled.</source>
        <translation>La requête a été annulée.</translation>
    </message>
    <message id="error_unable_to_connect">
        <source>Unable to connect. Please check your internet.</source>
        <translation>Connexion impossible. Veuillez vérifier votre connexion Internet.</translation>
    </message>
    <message id="error_connection">
        <source>Connection error. Please try again.</source>
        <translation>Erreur de connexion. Veuillez réessayer.</translation>
    </message>
    <message id="error_server">
        <source>Server error. Please try again later.</source>
        <translation>Erreur du serveur. Veuillez réessayer plus tard.</translation>
    </message>
    <message id="search_help">
        <source>Search the questions</source>
        <translation>Rechercher dans les questions</translation>
    </message>
    <message id="no_faq_matches">
        <source>No question matches your search.</source>
        <translation>Aucune question ne correspond à votre recherche.</translation>
    </message>
    <message id="invitation_code">
        <source>Invitation code</source>
        <translation>Code d&apos;invitation</translation>
    </message>
    <message id="invitation_code_required">
        <source>Please enter your invitation code</source>
        <translation>Veuillez saisir votre code d&apos;invitation</translation>
    </message>
    <message id="products_restored_one">
        <source>%1 product restored</source>
        <translation type="vanished">%1 produit restauré</translation>
    </message>
    <message id="products_restored_few">
        <source>%1 products restored</source>
        <translation type="vanished">%1 produits restaurés</translation>
    </message>
    <message id="products_restored_many">
        <source>%1 products restored</source>
        <translation type="vanished">%1 produits restaurés</translation>
    </message>
    <message id="products_restored_other">
        <source>%1 products restored</source>
        <translation type="vanished">%1 produits restaurés</translation>
    </message>
    <message id="session_stopped_saving_title">
        <source>Saving interrupted</source>
        <translation>Enregistrement interrompu</translation>
    </message>
    <message id="saved_before_session_expired_one">
        <source>%1 product was created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation type="vanished">%1 produit a été créé avant l&apos;expiration de la session. Les autres produits sont conservés pour votre prochaine connexion.</translation>
    </message>
    <message id="saved_before_session_expired_few">
        <source>%1 products were created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation type="vanished">%1 produits ont été créés avant l&apos;expiration de la session. Les autres produits sont conservés pour votre prochaine connexion.</translation>
    </message>
    <message id="saved_before_session_expired_many">
        <source>%1 products were created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation type="vanished">%1 produits ont été créés avant l&apos;expiration de la session. Les autres produits sont conservés pour votre prochaine connexion.</translation>
    </message>
    <message id="saved_before_session_expired_other">
        <source>%1 products were created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation type="vanished">%1 produits ont été créés avant l&apos;expiration de la session. Les autres produits sont conservés pour votre prochaine connexion.</translation>
    </message>
    <message id="logout_kept_title">
        <source>Log out?</source>
        <translation>Se déconnecter ?</translation>
    </message>
    <message id="logout_kept_message_one">
        <source>%1 product not yet created stays in your list and waits for your next sign-in.</source>
        <translation type="vanished">%1 produit pas encore créé reste dans votre liste et attend votre prochaine connexion.</translation>
    </message>
    <message id="logout_kept_message_few">
        <source>%1 products not yet created stay in your list and wait for your next sign-in.</source>
        <translation type="vanished">%1 produits pas encore créés restent dans votre liste et attendent votre prochaine connexion.</translation>
    </message>
    <message id="logout_kept_message_many">
        <source>%1 products not yet created stay in your list and wait for your next sign-in.</source>
        <translation type="vanished">%1 produits pas encore créés restent dans votre liste et attendent votre prochaine connexion.</translation>
    </message>
    <message id="logout_kept_message_other">
        <source>%1 products not yet created stay in your list and wait for your next sign-in.</source>
        <translation type="vanished">%1 produits pas encore créés restent dans votre liste et attendent votre prochaine connexion.</translation>
    </message>
    <message id="fetch_waiting">
        <source>Waiting to be read</source>
        <translation>En attente de lecture</translation>
    </message>
    <message id="fetch_reading">
        <source>Reading the page…</source>
        <translation>Lecture de la page…</translation>
    </message>
    <message id="fetch_cancelled">
        <source>Reading cancelled</source>
        <translation>Lecture annulée</translation>
    </message>
    <message id="fetch_read_rule_based">
        <source>Read (rule-based)</source>
        <translation>Lu (par règles)</translation>
    </message>
    <message id="fetch_read_ai">
        <source>Read by AI (%1)</source>
        <translation>Lu par l’IA (%1)</translation>
    </message>
    <message id="fetch_no_product_data">
        <source>No product data on this page.</source>
        <translation>Aucune donnée produit sur cette page.</translation>
    </message>
    <message id="fetch_timed_out">
        <source>The site did not respond within %1 seconds.</source>
        <translation>Le site n’a pas répondu dans les %1 secondes.</translation>
    </message>
    <message id="fetch_http_error">
        <source>The site answered with an error (%1).</source>
        <translation>Le site a répondu par une erreur (%1).</translation>
    </message>
    <message id="fetch_unreachable">
        <source>The address could not be reached.</source>
        <translation>L’adresse est injoignable.</translation>
    </message>
    <message id="cancel_fetch">
        <source>Cancel reading</source>
        <translation>Annuler la lecture</translation>
    </message>
    <message id="fetch_all">
        <source>Fetch all</source>
        <translation>Tout lire</translation>
    </message>
    <message id="fetch_all_tooltip">
        <source>Read every copied page address not read yet</source>
        <translation>Lire toutes les adresses de page copiées pas encore lues</translation>
    </message>
    <message id="address_being_read">
        <source>This page is being read</source>
        <translation>Cette page est en cours de lecture</translation>
    </message>
    <message id="products_restored" numerus="yes">
        <source>%n product(s) restored</source>
        <translation>
            <numerusform>%n produit restauré</numerusform>
            <numerusform>%n produits restaurés</numerusform>
        </translation>
    </message>
    <message id="saved_before_session_expired" numerus="yes">
        <source>%n product(s) were created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation>
            <numerusform>%n produit a été créé avant l&apos;expiration de la session. Les autres produits sont conservés pour votre prochaine connexion.</numerusform>
            <numerusform>%n produits ont été créés avant l&apos;expiration de la session. Les autres produits sont conservés pour votre prochaine connexion.</numerusform>
        </translation>
    </message>
    <message id="logout_kept_message" numerus="yes">
        <source>%n product(s) not yet created stay in your list and wait for your next sign-in.</source>
        <translation>
            <numerusform>%n produit pas encore créé reste dans votre liste et attend votre prochaine connexion.</numerusform>
            <numerusform>%n produits pas encore créés restent dans votre liste et attendent votre prochaine connexion.</numerusform>
        </translation>
    </message>
    <message id="odoo_use_api_key">
        <source>Use an API key</source>
        <translation>Utiliser une clé API</translation>
    </message>
    <message id="odoo_api_key_label">
        <source>API key</source>
        <translation>Clé API</translation>
    </message>
    <message id="odoo_api_key_hint">
        <source>Create one in Odoo under Preferences › Account Security › New API Key.</source>
        <translation>Créez-la dans Odoo sous Préférences › Sécurité du compte › Nouvelle clé API.</translation>
    </message>
    <message id="woocommerce_store_address">
        <source>Store address</source>
        <translation>Adresse de la boutique</translation>
    </message>
    <message id="woocommerce_consumer_key">
        <source>Consumer key</source>
        <translation>Clé client</translation>
    </message>
    <message id="woocommerce_consumer_secret">
        <source>Consumer secret</source>
        <translation>Secret client</translation>
    </message>
    <message id="woocommerce_key_hint">
        <source>Create a key in WooCommerce › Settings › Advanced › REST API with Read/Write permissions.</source>
        <translation>Créez une clé dans WooCommerce › Réglages › Avancé › API REST avec les droits Lecture/Écriture.</translation>
    </message>
    <message id="woocommerce_app_user">
        <source>WordPress user</source>
        <translation>Utilisateur WordPress</translation>
    </message>
    <message id="woocommerce_app_password">
        <source>Application password</source>
        <translation>Mot de passe d’application</translation>
    </message>
    <message id="woocommerce_app_password_hint">
        <source>Pictures held as data are uploaded with a WordPress application password (Users › Profile › Application Passwords); without one they are left out.</source>
        <translation>Les images conservées sous forme de données sont envoyées avec un mot de passe d’application WordPress (Comptes › Profil › Mots de passe d’application) ; sans lui, elles sont omises.</translation>
    </message>
    <message id="odoo_api_key_required">
        <source>Please enter your API key</source>
        <translation>Veuillez saisir votre clé API</translation>
    </message>
    <message id="woocommerce_store_address_required">
        <source>Please enter the store&apos;s address</source>
        <translation>Veuillez saisir l’adresse de la boutique</translation>
    </message>
    <message id="woocommerce_consumer_key_required">
        <source>Please enter the consumer key</source>
        <translation>Veuillez saisir la clé client</translation>
    </message>
    <message id="woocommerce_consumer_secret_required">
        <source>Please enter the consumer secret</source>
        <translation>Veuillez saisir le secret client</translation>
    </message>
    <message id="woocommerce_pictures_not_uploaded" numerus="yes">
        <source>%n picture(s) could not be uploaded to WordPress and were left out.</source>
        <translation>
            <numerusform>%n image n’a pas pu être envoyée à WordPress et a été omise.</numerusform>
            <numerusform>%n images n’ont pas pu être envoyées à WordPress et ont été omises.</numerusform>
        </translation>
    </message>
    <message id="woocommerce_pictures_left_out" numerus="yes">
        <source>%n picture(s) held as data were left out: WooCommerce takes pictures by web address, and uploading them needs a WordPress application password in the connection.</source>
        <translation>
            <numerusform>%n image conservée sous forme de données a été omise : WooCommerce prend les images par adresse web, et les envoyer demande un mot de passe d’application WordPress dans la connexion.</numerusform>
            <numerusform>%n images conservées sous forme de données ont été omises : WooCommerce prend les images par adresse web, et les envoyer demande un mot de passe d’application WordPress dans la connexion.</numerusform>
        </translation>
    </message>
    <message id="woocommerce_upload_pictures">
        <source>Upload pictures to WordPress</source>
        <translation>Envoyer les images à WordPress</translation>
    </message>
    <message id="woocommerce_app_user_required">
        <source>Please enter the WordPress user</source>
        <translation>Veuillez saisir l’utilisateur WordPress</translation>
    </message>
    <message id="woocommerce_app_password_required">
        <source>Please enter the application password</source>
        <translation>Veuillez saisir le mot de passe d’application</translation>
    </message>
    <message id="learned_value_note">
        <source>Learned from an earlier choice on this shop</source>
        <translation>Appris d’un choix précédent sur cette boutique</translation>
    </message>
    <message id="learned_value_forget">
        <source>Forget</source>
        <translation>Oublier</translation>
    </message>
    <message id="learned_value_forget_tooltip">
        <source>Read this field on this shop&apos;s pages as before</source>
        <translation>Lire ce champ sur les pages de cette boutique comme avant</translation>
    </message>
    <message id="variants_summary" numerus="yes">
        <source>%n variants, each one combination of the values above</source>
        <translation>
            <numerusform>%n variante, une combinaison des valeurs ci-dessus</numerusform>
            <numerusform>%n variantes, chacune une combinaison des valeurs ci-dessus</numerusform>
        </translation>
    </message>
    <message id="variants_own_price" numerus="yes">
        <source>%n with a price of its own</source>
        <translation>
            <numerusform>%n avec son propre prix</numerusform>
            <numerusform>%n avec leur propre prix</numerusform>
        </translation>
    </message>
    <message id="catalogue_price_source_ruled">
        <source>Source: %1 → %2 by your company&apos;s rules</source>
        <translation>Source : %1 → %2 selon les règles de votre entreprise</translation>
    </message>
    <message id="catalogue_price_rate_stale" numerus="yes">
        <source>The %1 rate is %n days old.</source>
        <translation>
            <numerusform>Le taux %1 date de %n jour.</numerusform>
            <numerusform>Le taux %1 date de %n jours.</numerusform>
        </translation>
    </message>
    <message id="catalogue_price_no_rate">
        <source>Filled as read (%1): your company&apos;s rules have no rate for %2.</source>
        <translation>Repris tel quel (%1) : les règles de votre entreprise n&apos;ont pas de taux pour %2.</translation>
    </message>
    <message id="catalogue_price_no_currency">
        <source>Filled as read (%1): the page names no currency for your company&apos;s rules.</source>
        <translation>Repris tel quel (%1) : la page n&apos;indique aucune devise pour les règles de votre entreprise.</translation>
    </message>
    <message id="catalogue_price_not_positive">
        <source>Filled as read (%1): your company&apos;s rules price only amounts above zero.</source>
        <translation>Repris tel quel (%1) : les règles de votre entreprise ne s&apos;appliquent qu&apos;aux montants supérieurs à zéro.</translation>
    </message>
    <message id="catalogue_price_too_large">
        <source>Filled as read (%1): too large for your company&apos;s rules.</source>
        <translation>Repris tel quel (%1) : trop élevé pour les règles de votre entreprise.</translation>
    </message>
    <message id="catalogue_duplicate_same_reference">
        <source>Same reference (%1) as “%2”</source>
        <translation>Même référence (%1) que « %2 »</translation>
    </message>
    <message id="catalogue_duplicate_same_barcode">
        <source>Same barcode (%1) as “%2”</source>
        <translation>Même code-barres (%1) que « %2 »</translation>
    </message>
    <message id="catalogue_duplicate_same_source">
        <source>Read from the same page as “%1”</source>
        <translation>Lu sur la même page que « %1 »</translation>
    </message>
    <message id="catalogue_duplicate_same_name">
        <source>Same name as “%1”</source>
        <translation>Même nom que « %1 »</translation>
    </message>
    <message id="catalogue_duplicate_same_handle">
        <source>Same shop address name (%1) as “%2”</source>
        <translation>Même nom d&apos;adresse dans la boutique (%1) que « %2 »</translation>
    </message>
    <message id="catalogue_duplicate_found_title">
        <source>Already in your catalogue</source>
        <translation>Déjà dans votre catalogue</translation>
    </message>
    <message id="catalogue_duplicate_in_list_title">
        <source>Twice in this list</source>
        <translation>Deux fois dans cette liste</translation>
    </message>
    <message id="catalogue_duplicate_in_list">
        <source>Product %1 has the same source address or reference.</source>
        <translation>Le produit %1 a la même adresse source ou référence.</translation>
    </message>
    <message id="catalogue_duplicate_not_checked">
        <source>Could not check for duplicates</source>
        <translation>Impossible de vérifier les doublons</translation>
    </message>
    <message id="catalogue_duplicate_question">
        <source>“%1” matches a product in your catalogue:
%2

Create it anyway, or skip it?</source>
        <translation>« %1 » correspond à un produit de votre catalogue :
%2

Le créer quand même, ou l&apos;ignorer ?</translation>
    </message>
    <message id="catalogue_duplicate_skipped">
        <source>Skipped: “%1” is already in your catalogue.</source>
        <translation>Ignoré : « %1 » est déjà dans votre catalogue.</translation>
    </message>
    <message id="catalogue_products_skipped" numerus="yes">
        <source>%n products skipped: already in your catalogue.</source>
        <translation>
            <numerusform>%n produit ignoré : déjà dans votre catalogue.</numerusform>
            <numerusform>%n produits ignorés : déjà dans votre catalogue.</numerusform>
        </translation>
    </message>
    <message id="catalogue_save_all_summary_title">
        <source>Clip All</source>
        <translation>Tout créer</translation>
    </message>
    <message id="catalogue_duplicate_create_anyway">
        <source>Create anyway</source>
        <translation>Créer quand même</translation>
    </message>
    <message id="catalogue_duplicate_skip">
        <source>Skip</source>
        <translation>Ignorer</translation>
    </message>
    <message id="catalogue_duplicate_open">
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message id="catalogue_duplicate_created_anyway">
        <source>Will be created anyway</source>
        <translation>Sera créé quand même</translation>
    </message>
    <message id="listing_read_products">
        <source>Read the products of this page</source>
        <translation>Lire les produits de cette page</translation>
    </message>
    <message id="listing_next_page_empty">
        <source>The next page lists no more products.</source>
        <translation>La page suivante ne liste plus de produits.</translation>
    </message>
    <message id="listing_no_products">
        <source>This page lists no products. For a single product&apos;s page, use the fetch button.</source>
        <translation>Cette page ne liste aucun produit. Pour la page d&apos;un seul produit, utilisez le bouton de récupération.</translation>
    </message>
    <message id="listing_select_all">
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message id="listing_select_none">
        <source>Select none</source>
        <translation>Ne rien sélectionner</translation>
    </message>
    <message id="listing_read_next_page">
        <source>Read the next page</source>
        <translation>Lire la page suivante</translation>
    </message>
    <message id="listing_dialog_title">
        <source>Products of this page</source>
        <translation>Produits de cette page</translation>
    </message>
    <message id="listing_cancel">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="listing_reading">
        <source>Reading the page…</source>
        <translation>Lecture de la page…</translation>
    </message>
    <message id="listing_reading_next">
        <source>Reading the next page…</source>
        <translation>Lecture de la page suivante…</translation>
    </message>
    <message id="listing_full">
        <source>A listing gives at most %1 products.</source>
        <translation>Une liste fournit au plus %1 produits.</translation>
    </message>
    <message id="listing_chosen_count" numerus="yes">
        <source>%n of %1 products chosen</source>
        <translation>
            <numerusform>%n produit sur %1 choisi</numerusform>
            <numerusform>%n produits sur %1 choisis</numerusform>
        </translation>
    </message>
    <message id="listing_queue_chosen" numerus="yes">
        <source>Fetch %n products</source>
        <translation>
            <numerusform>Récupérer %n produit</numerusform>
            <numerusform>Récupérer %n produits</numerusform>
        </translation>
    </message>
    <message id="listing_queued" numerus="yes">
        <source>%n products queued for reading</source>
        <translation>
            <numerusform>%n produit mis en file pour lecture</numerusform>
            <numerusform>%n produits mis en file pour lecture</numerusform>
        </translation>
    </message>
    <message id="listing_close">
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message id="crmpolish_created_in">
        <source>Created in %1.</source>
        <translation>Créé dans %1.</translation>
    </message>
    <message id="crmpolish_open_in">
        <source>Open in %1</source>
        <translation>Ouvrir dans %1</translation>
    </message>
    <message id="crmpolish_odoo_invalid_credentials">
        <source>Invalid username or password.

Please verify your credentials and try again.</source>
        <translation>Nom d’utilisateur ou mot de passe incorrect.

Vérifiez vos identifiants et réessayez.</translation>
    </message>
    <message id="crmpolish_odoo_connection_failed">
        <source>Failed to connect to Odoo: %1

Please ensure:
1. Your Odoo instance is running and accessible at: %2
2. The database &quot;%3&quot; exists
3. Network connectivity is available</source>
        <translation>Échec de la connexion à Odoo : %1

Vérifiez que :
1. Votre instance Odoo fonctionne et est accessible à l’adresse : %2
2. La base de données « %3 » existe
3. La connexion réseau est disponible</translation>
    </message>
    <message id="crmpolish_odoo_http_failed">
        <source>Connection failed (HTTP %1).

Please check:
1. The Odoo URL is correct: %2
2. The server is running and accessible
3. Network connectivity is available</source>
        <translation>Échec de la connexion (HTTP %1).

Vérifiez que :
1. L’adresse Odoo est correcte : %2
2. Le serveur fonctionne et est accessible
3. La connexion réseau est disponible</translation>
    </message>
    <message id="crmpolish_odoo_authentication_failed">
        <source>Authentication failed: %1

Please verify:
1. Your username and password are correct
2. The database name is correct: %2
3. Your account is active</source>
        <translation>Échec de l’authentification : %1

Vérifiez que :
1. Votre nom d’utilisateur et votre mot de passe sont corrects
2. Le nom de la base de données est correct : %2
3. Votre compte est actif</translation>
    </message>
    <message id="crmpolish_odoo_api_key_refused">
        <source>Odoo refused the login and API key for the database %1</source>
        <translation>Odoo a refusé l’identifiant et la clé API pour la base de données %1</translation>
    </message>
    <message id="crmpolish_woocommerce_key_refused">
        <source>WooCommerce refused the consumer key and secret. Please check them and that the key may read and write.</source>
        <translation>WooCommerce a refusé la clé client et le secret client. Vérifiez-les, ainsi que les droits de lecture et d’écriture de la clé.</translation>
    </message>
    <message id="crmpolish_woocommerce_connection_failed">
        <source>Failed to connect to WooCommerce: %1</source>
        <translation>Échec de la connexion à WooCommerce : %1</translation>
    </message>
    <message id="crmpolish_woocommerce_not_web_address">
        <source>The store address is not a web address (https://…).</source>
        <translation>L’adresse de la boutique n’est pas une adresse web (https://…).</translation>
    </message>
    <message id="clipall_products_created_unchecked" numerus="yes">
        <source>%n product(s) could not be checked for duplicates and were created anyway.</source>
        <translation>
            <numerusform>La recherche de doublons a échoué pour %n produit ; il a quand même été créé.</numerusform>
            <numerusform>La recherche de doublons a échoué pour %n produits ; ils ont quand même été créés.</numerusform>
        </translation>
    </message>
    <message id="clipall_created_in_heading">
        <source>Created in %1</source>
        <translation>Créés dans %1</translation>
    </message>
    <message id="woocommerce_key_refused">
        <source>WooCommerce refused the REST API key: %1</source>
        <translation>WooCommerce a refusé la clé d’API REST : %1</translation>
    </message>
    <message id="woocommerce_asks_to_wait">
        <source>WooCommerce asks to wait: %1</source>
        <translation>WooCommerce demande de patienter : %1</translation>
    </message>
    <message id="woocommerce_store_moved">
        <source>The store moved to %1. Please enter that address instead.</source>
        <translation>La boutique a déménagé à l’adresse %1. Veuillez saisir cette adresse à la place.</translation>
    </message>
    <message id="woocommerce_request_refused">
        <source>WooCommerce refused the request: %1</source>
        <translation>WooCommerce a refusé la requête : %1</translation>
    </message>
    <message id="woocommerce_store_failed">
        <source>The store reported an error: %1</source>
        <translation>La boutique a signalé une erreur : %1</translation>
    </message>
    <message id="woocommerce_no_reason">
        <source>no reason given (HTTP %1)</source>
        <translation>aucune raison indiquée (HTTP %1)</translation>
    </message>
    <message id="woocommerce_invalid_store_address">
        <source>The store address %1 is not a web address (https://…).</source>
        <translation>L’adresse de la boutique %1 n’est pas une adresse web (https://…).</translation>
    </message>
    <message id="woocommerce_no_answer">
        <source>The store did not answer: %1</source>
        <translation>La boutique n’a pas répondu : %1</translation>
    </message>
    <message id="woocommerce_answer_not_json">
        <source>The store&apos;s answer could not be read: it is not JSON.</source>
        <translation>La réponse de la boutique n’a pas pu être lue : ce n’est pas du JSON.</translation>
    </message>
    <message id="woocommerce_not_connected">
        <source>Not connected to WooCommerce. Please sign in again.</source>
        <translation>Non connecté à WooCommerce. Veuillez vous reconnecter.</translation>
    </message>
    <message id="woocommerce_no_app_password">
        <source>The connection has no WordPress application password for uploading pictures.</source>
        <translation>La connexion n’a pas de mot de passe d’application WordPress pour envoyer des images.</translation>
    </message>
    <message id="woocommerce_upload_needs_https">
        <source>Pictures are uploaded to WordPress over https only.</source>
        <translation>Les images ne sont envoyées à WordPress que par https.</translation>
    </message>
    <message id="woocommerce_picture_without_id">
        <source>WordPress gave no id for the uploaded picture.</source>
        <translation>WordPress n’a donné aucun identifiant pour l’image envoyée.</translation>
    </message>
    <message id="woocommerce_product_without_id">
        <source>WooCommerce gave no id for the new product.</source>
        <translation>WooCommerce n’a donné aucun identifiant pour le nouveau produit.</translation>
    </message>
    <message id="woocommerce_category_without_id">
        <source>WooCommerce gave no id for the new category.</source>
        <translation>WooCommerce n’a donné aucun identifiant pour la nouvelle catégorie.</translation>
    </message>
    <message id="woocommerce_variations_left_out" numerus="yes">
        <source>WooCommerce refused %n variation(s), which were left out: %1</source>
        <translation>
            <numerusform>WooCommerce a refusé %n variante, qui a été omise : %1</numerusform>
            <numerusform>WooCommerce a refusé %n variantes, qui ont été omises : %1</numerusform>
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
