<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="images">
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message id="optional_count" numerus="yes">
        <source>Optional (%n)</source>
        <translation>
            <numerusform>Optional (%n)</numerusform>
            <numerusform>Optional (%n)</numerusform>
        </translation>
    </message>
    <message id="field_required">
        <source>This field is required</source>
        <translation>This field is required</translation>
    </message>
    <message id="validation_required_fields_missing">
        <source>Please fill in all required fields before saving</source>
        <translation>Please fill in all required fields before saving</translation>
    </message>
    <message id="logout">
        <source>Logout</source>
        <translation>Logout</translation>
    </message>
    <message id="email">
        <source>Email</source>
        <translation>Email</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="sign_in">
        <source>Sign In</source>
        <translation>Sign In</translation>
    </message>
    <message id="register">
        <source>Register</source>
        <translation>Register</translation>
    </message>
    <message id="full_name">
        <source>Full Name</source>
        <translation>Full Name</translation>
    </message>
    <message id="please_enter_email">
        <source>Please enter your email</source>
        <translation>Please enter your email</translation>
    </message>
    <message id="please_enter_valid_email">
        <source>Please enter a valid email</source>
        <translation>Please enter a valid email</translation>
    </message>
    <message id="please_enter_password">
        <source>Please enter your password</source>
        <translation>Please enter your password</translation>
    </message>
    <message id="please_enter_name">
        <source>Please enter your name</source>
        <translation>Please enter your name</translation>
    </message>
    <message id="sign_in_with">
        <source>Sign in with %1</source>
        <translation>Sign in with %1</translation>
    </message>
    <message id="current_product">
        <source>Current product</source>
        <translation>Current product</translation>
    </message>
    <message id="untitled">
        <source>Untitled</source>
        <translation>Untitled</translation>
    </message>
    <message id="add_product">
        <source>Add Product</source>
        <translation>Add Product</translation>
    </message>
    <message id="tooltip_save_product">
        <source>Save current product to your CRM</source>
        <translation>Save current product to your CRM</translation>
    </message>
    <message id="tooltip_save_all_products">
        <source>Save all products to your CRM</source>
        <translation>Save all products to your CRM</translation>
    </message>
    <message id="tooltip_clear_all_products">
        <source>Clear all products data</source>
        <translation>Clear all products data</translation>
    </message>
    <message id="tooltip_clear_field">
        <source>Clear field</source>
        <translation>Clear field</translation>
    </message>
    <message id="tooltip_send_feedback">
        <source>Send feedback</source>
        <translation>Send feedback</translation>
    </message>
    <message id="tooltip_show_tutorial">
        <source>Show tutorial</source>
        <translation>Show tutorial</translation>
    </message>
    <message id="tooltip_pause_clipboard">
        <source>Pause clipboard monitoring</source>
        <translation>Pause clipboard monitoring</translation>
    </message>
    <message id="tooltip_resume_clipboard">
        <source>Resume clipboard monitoring</source>
        <translation>Resume clipboard monitoring</translation>
    </message>
    <message id="tooltip_no_product_data">
        <source>No product data to save</source>
        <translation>No product data to save</translation>
    </message>
    <message id="close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="done">
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>Theme</translation>
    </message>
    <message id="choose_theme">
        <source>Choose Theme</source>
        <translation>Choose Theme</translation>
    </message>
    <message id="about">
        <source>About</source>
        <translation>About</translation>
    </message>
    <message id="version">
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message id="confirm_action">
        <source>Confirm Action</source>
        <translation>Confirm Action</translation>
    </message>
    <message id="confirm_clear_all">
        <source>Are you sure you want to clear all data?</source>
        <translation>Are you sure you want to clear all data?</translation>
    </message>
    <message id="link_copied">
        <source>Link copied to clipboard</source>
        <translation>Link copied to clipboard</translation>
    </message>
    <message id="download_update">
        <source>Download Update</source>
        <translation>Download Update</translation>
    </message>
    <message id="update_banner_text">
        <source>A new version (%1) is available. Please download the latest version from the website.</source>
        <translation>A new version (%1) is available. Please download the latest version from the website.</translation>
    </message>
    <message id="update_browser_opened">
        <source>A new version is available. Your browser should have opened the download page.</source>
        <translation>A new version is available. Your browser should have opened the download page.</translation>
    </message>
    <message id="update_copy_link">
        <source>A new version is available. Please copy the link below to download:</source>
        <translation>A new version is available. Please copy the link below to download:</translation>
    </message>
    <message id="update_paste_in_browser">
        <source>If the webpage did not open, please copy this link and paste it in your browser.</source>
        <translation>If the webpage did not open, please copy this link and paste it in your browser.</translation>
    </message>
    <message id="dismiss">
        <source>Dismiss</source>
        <translation>Dismiss</translation>
    </message>
    <message id="copy_link">
        <source>Copy link</source>
        <translation>Copy link</translation>
    </message>
    <message id="extraction_failed">
        <source>Extraction failed: %1</source>
        <translation type="vanished">Extraction failed: %1</translation>
    </message>
    <message id="clip">
        <source>Clip</source>
        <translation>Clip</translation>
    </message>
    <message id="clip_all">
        <source>Clip All</source>
        <translation>Clip All</translation>
    </message>
    <message id="clear_all">
        <source>Clear All</source>
        <translation>Clear All</translation>
    </message>
    <message id="delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="fetch_product_data">
        <source>Fetch product data</source>
        <translation>Fetch product data</translation>
    </message>
    <message id="product_data_found_ai">
        <source>Product data extracted (AI: %1)</source>
        <translation>Product data extracted (AI: %1)</translation>
    </message>
    <message id="product_data_found_rule_based">
        <source>Product data extracted (rule-based)</source>
        <translation>Product data extracted (rule-based)</translation>
    </message>
    <message id="product_data_found_ai_fallback">
        <source>AI unavailable: %1. Used rule-based extraction.</source>
        <translation>AI unavailable: %1. Used rule-based extraction.</translation>
    </message>
    <message id="no_product_data_found">
        <source>No product data found at this URL</source>
        <translation type="vanished">No product data found at this URL</translation>
    </message>
    <message id="extracting_product_data">
        <source>Extracting product data…</source>
        <translation type="vanished">Extracting product data…</translation>
    </message>
    <message id="no_crm_admin">
        <source>No CRM connection configured. Please connect to %1 to configure your CRM connection.</source>
        <translation>No CRM connection configured. Please connect to %1 to configure your CRM connection.</translation>
    </message>
    <message id="no_crm_user">
        <source>Please contact your admin to configure a CRM connection.</source>
        <translation>Please contact your admin to configure a CRM connection.</translation>
    </message>
    <message id="configure_crm">
        <source>Configure CRM</source>
        <translation>Configure CRM</translation>
    </message>
    <message id="crm_login">
        <source>CRM Login</source>
        <translation>CRM Login</translation>
    </message>
    <message id="crm_login_description">
        <source>Enter your CRM credentials to access product data. Your credentials are stored securely on this device.</source>
        <translation>Enter your CRM credentials to access product data. Your credentials are stored securely on this device.</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>Username</translation>
    </message>
    <message id="username_required">
        <source>Please enter your username</source>
        <translation>Please enter your username</translation>
    </message>
    <message id="password_required">
        <source>Please enter your password</source>
        <translation>Please enter your password</translation>
    </message>
    <message id="connect_to_crm">
        <source>Connect to CRM</source>
        <translation>Connect to CRM</translation>
    </message>
    <message id="shopify_login_description">
        <source>Connect with your Shopify staff account to access product data. You will be redirected to Shopify to authorize access.</source>
        <translation>Connect with your Shopify staff account to access product data. You will be redirected to Shopify to authorize access.</translation>
    </message>
    <message id="connect_with_shopify">
        <source>Connect with Shopify</source>
        <translation>Connect with Shopify</translation>
    </message>
    <message id="connecting">
        <source>Connecting...</source>
        <translation>Connecting...</translation>
    </message>
    <message id="search_fields">
        <source>Search fields...</source>
        <translation>Search fields...</translation>
    </message>
    <message id="required_fields">
        <source>Required fields</source>
        <translation>Required fields</translation>
    </message>
    <message id="other_fields">
        <source>Other fields</source>
        <translation>Other fields</translation>
    </message>
    <message id="attribute_name">
        <source>Attribute Name</source>
        <translation>Attribute Name</translation>
    </message>
    <message id="attribute_values">
        <source>Attribute Values (comma separated)</source>
        <translation>Attribute Values (comma separated)</translation>
    </message>
    <message id="add_attribute">
        <source>Add Attribute</source>
        <translation>Add Attribute</translation>
    </message>
    <message id="clipboard_image_hint">
        <source>If the copied image doesn&apos;t appear, please try using a different browser</source>
        <translation>If the copied image doesn&apos;t appear, please try using a different browser</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="refresh">
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message id="session_expired">
        <source>Session Expired</source>
        <translation>Session Expired</translation>
    </message>
    <message id="session_expired_message">
        <source>Your session has expired. Please log in again.</source>
        <translation>Your session has expired. Please log in again.</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message id="app_name">
        <source>Marbleweft</source>
        <translation>Marbleweft</translation>
    </message>
    <message id="app_subtitle">
        <source>Multi-CRM Product Management</source>
        <translation>Multi-CRM Product Management</translation>
    </message>
    <message id="tutorial_welcome_title">
        <source>Welcome to Marbleweft</source>
        <translation>Welcome to Marbleweft</translation>
    </message>
    <message id="tutorial_welcome_desc">
        <source>To use the application, simply copy the data - text or images - you need to create your product. This data can come from anywhere: PDFs, Excel sheets, documents, webpages. Make sure the monitoring is running.</source>
        <translation>To use the application, simply copy the data - text or images - you need to create your product. This data can come from anywhere: PDFs, Excel sheets, documents, webpages. Make sure the monitoring is running.</translation>
    </message>
    <message id="tutorial_privacy_warning_title">
        <source>Privacy Warning</source>
        <translation>Privacy Warning</translation>
    </message>
    <message id="tutorial_privacy_warning_desc">
        <source>Be careful, everything you copy will be recorded here. Your sensitive data might become visible so pause the monitoring with this button.</source>
        <translation>Be careful, everything you copy will be recorded here. Your sensitive data might become visible so pause the monitoring with this button.</translation>
    </message>
    <message id="tutorial_clipboard_items_title">
        <source>Clipboard Items</source>
        <translation>Clipboard Items</translation>
    </message>
    <message id="tutorial_clipboard_items_desc">
        <source>Copied text appears here. Click an item to select it, then click a form field to paste automatically.</source>
        <translation>Copied text appears here. Click an item to select it, then click a form field to paste automatically.</translation>
    </message>
    <message id="tutorial_product_list_title">
        <source>Product List</source>
        <translation>Product List</translation>
    </message>
    <message id="tutorial_product_list_desc">
        <source>Your products appear here. Click any product card to edit it in the form panel.</source>
        <translation>Your products appear here. Click any product card to edit it in the form panel.</translation>
    </message>
    <message id="tutorial_add_product_title">
        <source>Add New Product</source>
        <translation>Add New Product</translation>
    </message>
    <message id="tutorial_add_product_desc">
        <source>Create a new product. The form on the right will be ready for input.</source>
        <translation>Create a new product. The form on the right will be ready for input.</translation>
    </message>
    <message id="tutorial_product_form_title">
        <source>Product Form</source>
        <translation>Product Form</translation>
    </message>
    <message id="tutorial_product_form_desc">
        <source>Fill in product details here. Required fields are marked and must be completed before saving.</source>
        <translation>Fill in product details here. Required fields are marked and must be completed before saving.</translation>
    </message>
    <message id="tutorial_save_product_title">
        <source>Save Product</source>
        <translation>Save Product</translation>
    </message>
    <message id="tutorial_save_product_desc">
        <source>Save the current product to your CRM. Ensure all required fields are filled.</source>
        <translation>Save the current product to your CRM. Ensure all required fields are filled.</translation>
    </message>
    <message id="tutorial_save_all_title">
        <source>Save All Products</source>
        <translation>Save All Products</translation>
    </message>
    <message id="tutorial_save_all_desc">
        <source>Save all products in your list to the CRM at once.</source>
        <translation>Save all products in your list to the CRM at once.</translation>
    </message>
    <message id="tutorial_help_title">
        <source>Need Help?</source>
        <translation>Need Help?</translation>
    </message>
    <message id="tutorial_help_desc">
        <source>Click this button anytime to replay the tutorial. Happy cataloging!</source>
        <translation>Click this button anytime to replay the tutorial. Happy cataloging!</translation>
    </message>
    <message id="tutorial_next">
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message id="tutorial_done">
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message id="tutorial_skip">
        <source>Skip</source>
        <translation>Skip</translation>
    </message>
    <message id="tutorial_i_understand">
        <source>I Understand</source>
        <translation>I Understand</translation>
    </message>
    <message id="tutorial_got_it">
        <source>Got it</source>
        <translation>Got it</translation>
    </message>
    <message id="tutorial_url_extraction_title">
        <source>URL Product Extraction</source>
        <translation>URL Product Extraction</translation>
    </message>
    <message id="tutorial_url_extraction_desc">
        <source>Copy a product URL from any website and Marbleweft will automatically try to extract product data (name, price, images, specifications). Note: This feature uses web scraping and results may be imprecise or incomplete depending on the website structure.</source>
        <translation>Copy a product URL from any website and Marbleweft will automatically try to extract product data (name, price, images, specifications). Note: This feature uses web scraping and results may be imprecise or incomplete depending on the website structure.</translation>
    </message>
    <message id="clear_copy_board">
        <source>Clear copy board</source>
        <translation>Clear copy board</translation>
    </message>
    <message id="or_sign_in_with">
        <source>Or sign in with</source>
        <translation>Or sign in with</translation>
    </message>
    <message id="or_register_with">
        <source>Or register with</source>
        <translation>Or register with</translation>
    </message>
    <message id="register_with">
        <source>Register with %1</source>
        <translation>Register with %1</translation>
    </message>
    <message id="error_loading_providers">
        <source>Error loading providers</source>
        <translation>Error loading providers</translation>
    </message>
    <message id="no_oauth_providers_configured">
        <source>No OAuth providers configured</source>
        <translation type="vanished">No OAuth providers configured</translation>
    </message>
    <message id="please_use_email_password">
        <source>Please use email/password authentication</source>
        <translation type="vanished">Please use email/password authentication</translation>
    </message>
    <message id="remember_me">
        <source>Remember me for 30 days</source>
        <translation>Remember me for 30 days</translation>
    </message>
    <message id="data_processing_consent">
        <source>Data Processing Consent</source>
        <translation>Data Processing Consent</translation>
    </message>
    <message id="technical_required">
        <source>Technical (Required)</source>
        <translation>Technical (Required)</translation>
    </message>
    <message id="technical_description">
        <source>Essential data processing for the service to function.</source>
        <translation>Essential data processing for the service to function.</translation>
    </message>
    <message id="analytics_optional">
        <source>Analytics (Optional)</source>
        <translation>Analytics (Optional)</translation>
    </message>
    <message id="analytics_description">
        <source>Anonymized usage data to improve the app.</source>
        <translation>Anonymized usage data to improve the app.</translation>
    </message>
    <message id="marketing_optional">
        <source>Marketing (Optional)</source>
        <translation>Marketing (Optional)</translation>
    </message>
    <message id="marketing_description">
        <source>Receive product updates and promotional communications.</source>
        <translation>Receive product updates and promotional communications.</translation>
    </message>
    <message id="consent_dialog_title">
        <source>Data Preferences</source>
        <translation>Data Preferences</translation>
    </message>
    <message id="consent_dialog_description">
        <source>Please review and confirm your data processing preferences. You can change these at any time in Settings.</source>
        <translation>Please review and confirm your data processing preferences. You can change these at any time in Settings.</translation>
    </message>
    <message id="consent_technical_description">
        <source>Required for login, security, and app functionality.</source>
        <translation>Required for login, security, and app functionality.</translation>
    </message>
    <message id="consent_analytics_description">
        <source>Usage data helps us improve features and fix bugs.</source>
        <translation>Usage data helps us improve features and fix bugs.</translation>
    </message>
    <message id="consent_marketing_description">
        <source>Product updates, tips, and promotional offers.</source>
        <translation>Product updates, tips, and promotional offers.</translation>
    </message>
    <message id="consent_save">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="manage_consent">
        <source>Data Preferences</source>
        <translation>Data Preferences</translation>
    </message>
    <message id="auth_failed">
        <source>Authentication failed</source>
        <translation>Authentication failed</translation>
    </message>
    <message id="help_support">
        <source>Help &amp; Support</source>
        <translation>Help &amp; Support</translation>
    </message>
    <message id="my_tickets">
        <source>My Tickets</source>
        <translation>My Tickets</translation>
    </message>
    <message id="how_can_we_help">
        <source>How can we help?</source>
        <translation>How can we help?</translation>
    </message>
    <message id="help_subtitle">
        <source>Browse our frequently asked questions or create a support ticket.</source>
        <translation>Browse our frequently asked questions or create a support ticket.</translation>
    </message>
    <message id="still_need_help">
        <source>Still need help?</source>
        <translation>Still need help?</translation>
    </message>
    <message id="still_need_help_desc">
        <source>Create a support ticket and our team will get back to you.</source>
        <translation>Create a support ticket and our team will get back to you.</translation>
    </message>
    <message id="need_more_help">
        <source>Need more help?</source>
        <translation>Need more help?</translation>
    </message>
    <message id="need_more_help_desc">
        <source>Contact your organization administrator for support.</source>
        <translation>Contact your organization administrator for support.</translation>
    </message>
    <message id="create_ticket">
        <source>Create Ticket</source>
        <translation>Create Ticket</translation>
    </message>
    <message id="faq_getting_started">
        <source>Getting Started</source>
        <translation>Getting Started</translation>
    </message>
    <message id="faq_how_connect_crm">
        <source>How do I connect my CRM?</source>
        <translation>How do I connect my CRM?</translation>
    </message>
    <message id="faq_how_connect_crm_answer">
        <source>Go to the admin portal (%1), navigate to CRM Connection, and enter your CRM credentials. We currently support Odoo (Community and Enterprise) and Shopify. More integrations are coming soon.</source>
        <translation>Go to the admin portal (%1), navigate to CRM Connection, and enter your CRM credentials. We currently support Odoo (Community and Enterprise) and Shopify. More integrations are coming soon.</translation>
    </message>
    <message id="faq_what_crm_supported">
        <source>What CRM systems are supported?</source>
        <translation>What CRM systems are supported?</translation>
    </message>
    <message id="faq_what_crm_supported_answer">
        <source>We currently support Odoo (Community and Enterprise) and Shopify. More integrations are coming soon.</source>
        <translation>We currently support Odoo (Community and Enterprise) and Shopify. More integrations are coming soon.</translation>
    </message>
    <message id="faq_how_invite_team">
        <source>How do I invite team members?</source>
        <translation>How do I invite team members?</translation>
    </message>
    <message id="faq_how_invite_team_answer">
        <source>In the back office (%1), go to Users and click &quot;Invite User&quot;. Enter their email address and they will receive an invitation to join your organization.</source>
        <translation>In the back office (%1), go to Users and click &quot;Invite User&quot;. Enter their email address and they will receive an invitation to join your organization.</translation>
    </message>
    <message id="faq_crm_connection">
        <source>CRM Connection</source>
        <translation>CRM Connection</translation>
    </message>
    <message id="faq_odoo_failed">
        <source>My Odoo connection failed - what should I check?</source>
        <translation>My Odoo connection failed - what should I check?</translation>
    </message>
    <message id="faq_odoo_failed_answer">
        <source>Verify that: 1) Your Odoo URL is correct and accessible, 2) Your database name matches exactly, 3) Your credentials are valid, 4) API access is enabled in Odoo.</source>
        <translation>Verify that: 1) Your Odoo URL is correct and accessible, 2) Your database name matches exactly, 3) Your credentials are valid, 4) API access is enabled in Odoo.</translation>
    </message>
    <message id="faq_odoo_database">
        <source>How do I find my Odoo database name?</source>
        <translation>How do I find my Odoo database name?</translation>
    </message>
    <message id="faq_odoo_database_answer">
        <source>The database name appears in your Odoo URL after logging in, or you can find it in Settings &gt; Technical &gt; System Parameters.</source>
        <translation>The database name appears in your Odoo URL after logging in, or you can find it in Settings &gt; Technical &gt; System Parameters.</translation>
    </message>
    <message id="faq_multiple_crm">
        <source>Can I connect multiple CRMs?</source>
        <translation>Can I connect multiple CRMs?</translation>
    </message>
    <message id="faq_multiple_crm_answer">
        <source>Currently, each organization connects to one primary CRM. Contact support if you need multi-CRM connectivity.</source>
        <translation>Currently, each organization connects to one primary CRM. Contact support if you need multi-CRM connectivity.</translation>
    </message>
    <message id="faq_field_config">
        <source>Field Configuration</source>
        <translation>Field Configuration</translation>
    </message>
    <message id="faq_reorder_fields">
        <source>How do I reorder product fields?</source>
        <translation>How do I reorder product fields?</translation>
    </message>
    <message id="faq_reorder_fields_answer">
        <source>In the back office (%1), go to Field Configuration. Drag and drop fields to change their order, or click on a field to edit its visibility and display settings.</source>
        <translation>In the back office (%1), go to Field Configuration. Drag and drop fields to change their order, or click on a field to edit its visibility and display settings.</translation>
    </message>
    <message id="faq_hide_fields">
        <source>Can I hide fields from the form?</source>
        <translation>Can I hide fields from the form?</translation>
    </message>
    <message id="faq_hide_fields_answer">
        <source>Yes, in Field Configuration you can toggle visibility for each field. Hidden fields will not appear in the desktop app.</source>
        <translation>Yes, in Field Configuration you can toggle visibility for each field. Hidden fields will not appear in the desktop app.</translation>
    </message>
    <message id="faq_fields_not_showing">
        <source>Why are my CRM fields not showing?</source>
        <translation>Why are my CRM fields not showing?</translation>
    </message>
    <message id="faq_fields_not_showing_answer">
        <source>Make sure to click &quot;Sync Fields&quot; in the back office after connecting your CRM. This fetches the latest field definitions from your CRM system.</source>
        <translation>Make sure to click &quot;Sync Fields&quot; in the back office after connecting your CRM. This fetches the latest field definitions from your CRM system.</translation>
    </message>
    <message id="faq_billing">
        <source>Billing &amp; Subscription</source>
        <translation>Billing &amp; Subscription</translation>
    </message>
    <message id="faq_per_seat_pricing">
        <source>How does per-seat pricing work?</source>
        <translation>How does per-seat pricing work?</translation>
    </message>
    <message id="faq_per_seat_pricing_answer">
        <source>You are charged based on the number of active users in your organization. Adding a new user increases your monthly bill; removing users decreases it.</source>
        <translation>You are charged based on the number of active users in your organization. Adding a new user increases your monthly bill; removing users decreases it.</translation>
    </message>
    <message id="faq_add_users">
        <source>How do I add more users?</source>
        <translation>How do I add more users?</translation>
    </message>
    <message id="faq_add_users_answer">
        <source>Invite users through the back office (%1). Your subscription will automatically adjust to include the new seats.</source>
        <translation>Invite users through the back office (%1). Your subscription will automatically adjust to include the new seats.</translation>
    </message>
    <message id="faq_cancel_subscription">
        <source>How do I cancel my subscription?</source>
        <translation>How do I cancel my subscription?</translation>
    </message>
    <message id="faq_cancel_subscription_answer">
        <source>Go to Settings in the back office (%1) and click &quot;Cancel Subscription&quot;. Your access will continue until the end of the current billing period.</source>
        <translation>Go to Settings in the back office (%1) and click &quot;Cancel Subscription&quot;. Your access will continue until the end of the current billing period.</translation>
    </message>
    <message id="faq_account">
        <source>Account Management</source>
        <translation>Account Management</translation>
    </message>
    <message id="faq_change_password">
        <source>How do I change my password?</source>
        <translation>How do I change my password?</translation>
    </message>
    <message id="faq_change_password_answer">
        <source>Go to Settings in the back office (%1) and select &quot;Change Password&quot;. You will need to enter your current password to set a new one.</source>
        <translation>Go to Settings in the back office (%1) and select &quot;Change Password&quot;. You will need to enter your current password to set a new one.</translation>
    </message>
    <message id="faq_update_company">
        <source>How do I update my company name?</source>
        <translation>How do I update my company name?</translation>
    </message>
    <message id="faq_update_company_answer">
        <source>In Settings, you can edit your organization display name. This change will be reflected across all team members.</source>
        <translation>In Settings, you can edit your organization display name. This change will be reflected across all team members.</translation>
    </message>
    <message id="faq_delete_account">
        <source>How do I delete my account?</source>
        <translation>How do I delete my account?</translation>
    </message>
    <message id="faq_delete_account_answer">
        <source>Contact support to request account deletion. For regular users, this removes only your personal account from the organization. If you are an admin and want to delete the entire organization, please specify that in your request.</source>
        <translation>Contact support to request account deletion. For regular users, this removes only your personal account from the organization. If you are an admin and want to delete the entire organization, please specify that in your request.</translation>
    </message>
    <message id="my_support_tickets">
        <source>My Support Tickets</source>
        <translation>My Support Tickets</translation>
    </message>
    <message id="new_ticket">
        <source>New Ticket</source>
        <translation>New Ticket</translation>
    </message>
    <message id="filter">
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message id="filter_all">
        <source>All</source>
        <translation>All</translation>
    </message>
    <message id="filter_open">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="filter_in_progress">
        <source>In Progress</source>
        <translation>In Progress</translation>
    </message>
    <message id="filter_awaiting_reply">
        <source>Awaiting Reply</source>
        <translation>Awaiting Reply</translation>
    </message>
    <message id="filter_resolved">
        <source>Resolved</source>
        <translation>Resolved</translation>
    </message>
    <message id="no_tickets_filter">
        <source>No tickets match this filter</source>
        <translation>No tickets match this filter</translation>
    </message>
    <message id="no_tickets_yet">
        <source>No support tickets yet</source>
        <translation>No support tickets yet</translation>
    </message>
    <message id="no_tickets_desc">
        <source>Create a ticket when you need help</source>
        <translation>Create a ticket when you need help</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>Retry</translation>
    </message>
    <message id="reply_needed">
        <source>Reply needed</source>
        <translation>Reply needed</translation>
    </message>
    <message id="failed_load_tickets">
        <source>Failed to load tickets</source>
        <translation>Failed to load tickets</translation>
    </message>
    <message id="ticket_number">
        <source>Ticket #</source>
        <translation>Ticket #</translation>
    </message>
    <message id="ticket_details">
        <source>Ticket Details</source>
        <translation>Ticket Details</translation>
    </message>
    <message id="created">
        <source>Created</source>
        <translation>Created</translation>
    </message>
    <message id="support_label">
        <source>Support</source>
        <translation>Support</translation>
    </message>
    <message id="you_label">
        <source>You</source>
        <translation>You</translation>
    </message>
    <message id="type_reply">
        <source>Type your reply...</source>
        <translation>Type your reply...</translation>
    </message>
    <message id="send">
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message id="sending">
        <source>Sending...</source>
        <translation>Sending...</translation>
    </message>
    <message id="ticket_closed_message">
        <source>This ticket is closed and cannot receive replies</source>
        <translation>This ticket is closed and cannot receive replies</translation>
    </message>
    <message id="reply_sent">
        <source>Reply sent successfully</source>
        <translation>Reply sent successfully</translation>
    </message>
    <message id="failed_send_reply">
        <source>Failed to send reply</source>
        <translation>Failed to send reply</translation>
    </message>
    <message id="ticket_not_found">
        <source>Ticket not found</source>
        <translation>Ticket not found</translation>
    </message>
    <message id="failed_load_ticket">
        <source>Failed to load ticket</source>
        <translation>Failed to load ticket</translation>
    </message>
    <message id="today_at">
        <source>Today at</source>
        <translation>Today at</translation>
    </message>
    <message id="yesterday_at">
        <source>Yesterday at</source>
        <translation>Yesterday at</translation>
    </message>
    <message id="create_support_ticket">
        <source>Create Support Ticket</source>
        <translation>Create Support Ticket</translation>
    </message>
    <message id="category">
        <source>Category</source>
        <translation>Category</translation>
    </message>
    <message id="subject">
        <source>Subject</source>
        <translation>Subject</translation>
    </message>
    <message id="subject_hint">
        <source>Brief summary of your issue</source>
        <translation>Brief summary of your issue</translation>
    </message>
    <message id="subject_required">
        <source>Please enter a subject</source>
        <translation>Please enter a subject</translation>
    </message>
    <message id="subject_min_length">
        <source>Subject must be at least 5 characters</source>
        <translation>Subject must be at least 5 characters</translation>
    </message>
    <message id="subject_max_length">
        <source>Subject must be %1 characters or less</source>
        <translation>Subject must be %1 characters or less</translation>
    </message>
    <message id="message">
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message id="message_hint">
        <source>Describe your issue in detail...</source>
        <translation>Describe your issue in detail...</translation>
    </message>
    <message id="message_required">
        <source>Please enter a message</source>
        <translation>Please enter a message</translation>
    </message>
    <message id="message_min_length">
        <source>Message must be at least 20 characters</source>
        <translation>Message must be at least 20 characters</translation>
    </message>
    <message id="ticket_created">
        <source>Support ticket created successfully</source>
        <translation>Support ticket created successfully</translation>
    </message>
    <message id="ticket_create_failed">
        <source>Failed to create ticket. Please try again.</source>
        <translation>Failed to create ticket. Please try again.</translation>
    </message>
    <message id="confirm_password">
        <source>Confirm Password</source>
        <translation>Confirm Password</translation>
    </message>
    <message id="please_confirm_password">
        <source>Please confirm your password</source>
        <translation>Please confirm your password</translation>
    </message>
    <message id="passwords_do_not_match">
        <source>Passwords do not match</source>
        <translation>Passwords do not match</translation>
    </message>
    <message id="email_already_registered">
        <source>This email is already registered.</source>
        <translation>This email is already registered.</translation>
    </message>
    <message id="email_or_password_incorrect">
        <source>Email or password incorrect.</source>
        <translation>Email or password incorrect.</translation>
    </message>
    <message id="create_account">
        <source>Create Account</source>
        <translation>Create Account</translation>
    </message>
    <message id="password_min_12_chars">
        <source>Password must be at least 12 characters long</source>
        <translation>Password must be at least 12 characters long</translation>
    </message>
    <message id="password_too_common">
        <source>This password is too common. Please choose a more unique password.</source>
        <translation>This password is too common. Please choose a more unique password.</translation>
    </message>
    <message id="password_repeating_chars">
        <source>Password cannot have more than 2 identical characters in a row</source>
        <translation>Password cannot have more than 2 identical characters in a row</translation>
    </message>
    <message id="password_sequential_numbers">
        <source>Password cannot have more than 3 sequential numbers</source>
        <translation>Password cannot have more than 3 sequential numbers</translation>
    </message>
    <message id="two_factor_title">
        <source>Two-Factor Authentication</source>
        <translation>Two-Factor Authentication</translation>
    </message>
    <message id="two_factor_enter_code">
        <source>Verification Code</source>
        <translation>Verification Code</translation>
    </message>
    <message id="two_factor_enter_authenticator">
        <source>Enter the code from your authenticator app</source>
        <translation>Enter the code from your authenticator app</translation>
    </message>
    <message id="two_factor_code_sent">
        <source>A verification code has been sent to your email</source>
        <translation>A verification code has been sent to your email</translation>
    </message>
    <message id="two_factor_verify">
        <source>Verify</source>
        <translation>Verify</translation>
    </message>
    <message id="two_factor_invalid_code">
        <source>Invalid verification code. Please try again.</source>
        <translation>Invalid verification code. Please try again.</translation>
    </message>
    <message id="two_factor_back_to_login">
        <source>Back to Login</source>
        <translation>Back to Login</translation>
    </message>
    <message id="general_info">
        <source>General Information</source>
        <translation type="vanished">General Information</translation>
    </message>
    <message id="attributes">
        <source>Attributes</source>
        <translation type="vanished">Attributes</translation>
    </message>
    <message id="optional">
        <source>Optional</source>
        <translation type="vanished">Optional</translation>
    </message>
    <message id="no_optional_fields">
        <source>No optional fields</source>
        <translation type="vanished">No optional fields</translation>
    </message>
    <message id="login">
        <source>Login</source>
        <translation type="vanished">Login</translation>
    </message>
    <message id="sign_in_with_email">
        <source>Sign in with Email</source>
        <translation type="vanished">Sign in with Email</translation>
    </message>
    <message id="back_to_oauth">
        <source>Back to OAuth</source>
        <translation type="vanished">Back to OAuth</translation>
    </message>
    <message id="password_min_length">
        <source>Password must be at least 8 characters</source>
        <translation type="vanished">Password must be at least 8 characters</translation>
    </message>
    <message id="no_oauth_providers">
        <source>No OAuth providers configured</source>
        <translation type="vanished">No OAuth providers configured</translation>
    </message>
    <message id="use_email_password">
        <source>Please use email/password authentication</source>
        <translation type="vanished">Please use email/password authentication</translation>
    </message>
    <message id="products">
        <source>Products</source>
        <translation type="vanished">Products</translation>
    </message>
    <message id="search_products">
        <source>Search products...</source>
        <translation type="vanished">Search products...</translation>
    </message>
    <message id="create_product">
        <source>Create Product</source>
        <translation type="vanished">Create Product</translation>
    </message>
    <message id="update_product">
        <source>Update Product</source>
        <translation type="vanished">Update Product</translation>
    </message>
    <message id="delete_product">
        <source>Delete Product</source>
        <translation type="vanished">Delete Product</translation>
    </message>
    <message id="product_name">
        <source>Product Name</source>
        <translation type="vanished">Product Name</translation>
    </message>
    <message id="product_category">
        <source>Product Category</source>
        <translation type="vanished">Product Category</translation>
    </message>
    <message id="sales_price">
        <source>Sales Price</source>
        <translation type="vanished">Sales Price</translation>
    </message>
    <message id="product_type">
        <source>Product Type</source>
        <translation type="vanished">Product Type</translation>
    </message>
    <message id="brand">
        <source>Brand</source>
        <translation type="vanished">Brand</translation>
    </message>
    <message id="modify">
        <source>Modify</source>
        <translation type="vanished">Modify</translation>
    </message>
    <message id="ai_setup_in_progress">
        <source>AI setup in progress</source>
        <translation type="vanished">AI setup in progress</translation>
    </message>
    <message id="fetching_product_data">
        <source>Fetching product data...</source>
        <translation type="vanished">Fetching product data...</translation>
    </message>
    <message id="product_data_found">
        <source>Product data found</source>
        <translation type="vanished">Product data found</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation type="vanished">Save</translation>
    </message>
    <message id="confirm">
        <source>Confirm</source>
        <translation type="vanished">Confirm</translation>
    </message>
    <message id="edit">
        <source>Edit</source>
        <translation type="vanished">Edit</translation>
    </message>
    <message id="add">
        <source>Add</source>
        <translation type="vanished">Add</translation>
    </message>
    <message id="clear">
        <source>Clear</source>
        <translation type="vanished">Clear</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation type="vanished">Search</translation>
    </message>
    <message id="error">
        <source>Error</source>
        <translation type="vanished">Error</translation>
    </message>
    <message id="success">
        <source>Success</source>
        <translation type="vanished">Success</translation>
    </message>
    <message id="loading">
        <source>Loading...</source>
        <translation type="vanished">Loading...</translation>
    </message>
    <message id="english">
        <source>English</source>
        <translation type="vanished">English</translation>
    </message>
    <message id="french">
        <source>French</source>
        <translation type="vanished">French</translation>
    </message>
    <message id="german">
        <source>German</source>
        <translation type="vanished">German</translation>
    </message>
    <message id="spanish">
        <source>Spanish</source>
        <translation type="vanished">Spanish</translation>
    </message>
    <message id="polish">
        <source>Polish</source>
        <translation type="vanished">Polish</translation>
    </message>
    <message id="tutorial_clipboard_monitoring_title">
        <source>Clipboard Monitoring</source>
        <translation type="vanished">Clipboard Monitoring</translation>
    </message>
    <message id="tutorial_clipboard_monitoring_desc">
        <source>Pause or resume clipboard monitoring. When active, copied text and images appear automatically in the panels.</source>
        <translation type="vanished">Pause or resume clipboard monitoring. When active, copied text and images appear automatically in the panels.</translation>
    </message>
    <message id="sign_in_with_provider">
        <source>Sign in with %1</source>
        <translation type="vanished">Sign in with %1</translation>
    </message>
    <message id="register_mode">
        <source>Register</source>
        <translation type="vanished">Register</translation>
    </message>
    <message id="sign_in_mode">
        <source>Sign In</source>
        <translation type="vanished">Sign In</translation>
    </message>
    <message id="password_requirements">
        <source>Password must be at least 12 characters. No more than 2 identical characters in a row. No more than 3 sequential numbers.</source>
        <translation type="vanished">Password must be at least 12 characters. No more than 2 identical characters in a row. No more than 3 sequential numbers.</translation>
    </message>
    <message id="product_fallback_name">
        <source>Product</source>
        <translation>Product</translation>
    </message>
    <message id="save_success_title">
        <source>Success</source>
        <translation>Success</translation>
    </message>
    <message id="product_saved_successfully">
        <source>Product saved successfully</source>
        <translation>Product saved successfully</translation>
    </message>
    <message id="error_saving_product">
        <source>Error saving product %1</source>
        <translation>Error saving product %1</translation>
    </message>
    <message id="product_number">
        <source>Product %1</source>
        <translation>Product %1</translation>
    </message>
    <message id="all_products_saved_successfully" numerus="yes">
        <source>All %n product(s) saved successfully!</source>
        <translation>
            <numerusform>All %n product saved successfully!</numerusform>
            <numerusform>All %n products saved successfully!</numerusform>
        </translation>
    </message>
    <message id="products_saved_successfully" numerus="yes">
        <source>%n product(s) saved successfully.</source>
        <translation>
            <numerusform>%n product saved successfully.</numerusform>
            <numerusform>%n products saved successfully.</numerusform>
        </translation>
    </message>
    <message id="save_partial_title">
        <source>Partial Success</source>
        <translation>Partial Success</translation>
    </message>
    <message id="products_failed" numerus="yes">
        <source>%n failed:</source>
        <translation>
            <numerusform>%n failed:</numerusform>
            <numerusform>%n failed:</numerusform>
        </translation>
    </message>
    <message id="failed_products_remain">
        <source>Failed products remain in the list.</source>
        <translation>Failed products remain in the list.</translation>
    </message>
    <message id="save_error_title">
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message id="products_failed_to_save" numerus="yes">
        <source>Failed to save %n product(s):</source>
        <translation>
            <numerusform>Failed to save %n product:</numerusform>
            <numerusform>Failed to save %n products:</numerusform>
        </translation>
    </message>
    <message id="and_n_more" numerus="yes">
        <source>...and %n more</source>
        <translation>
            <numerusform>...and %n more</numerusform>
            <numerusform>...and %n more</numerusform>
        </translation>
    </message>
    <message id="ticket_status_open">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="ticket_status_in_progress">
        <source>In Progress</source>
        <translation>In Progress</translation>
    </message>
    <message id="ticket_status_awaiting_reply">
        <source>Awaiting Reply</source>
        <translation>Awaiting Reply</translation>
    </message>
    <message id="ticket_status_resolved">
        <source>Resolved</source>
        <translation>Resolved</translation>
    </message>
    <message id="ticket_status_closed">
        <source>Closed</source>
        <translation>Closed</translation>
    </message>
    <message id="ticket_category_general">
        <source>General Question</source>
        <translation>General Question</translation>
    </message>
    <message id="ticket_category_technical">
        <source>Technical Issue</source>
        <translation>Technical Issue</translation>
    </message>
    <message id="ticket_category_billing">
        <source>Billing</source>
        <translation>Billing</translation>
    </message>
    <message id="ticket_category_feature_request">
        <source>Feature Request</source>
        <translation>Feature Request</translation>
    </message>
    <message id="ticket_category_bug_report">
        <source>Bug Report</source>
        <translation>Bug Report</translation>
    </message>
    <message id="ticket_priority_low">
        <source>Low</source>
        <translation>Low</translation>
    </message>
    <message id="ticket_priority_medium">
        <source>Medium</source>
        <translation>Medium</translation>
    </message>
    <message id="ticket_priority_high">
        <source>High</source>
        <translation>High</translation>
    </message>
    <message id="ticket_age_minutes" numerus="yes">
        <source>%nm ago</source>
        <translation>
            <numerusform>%nm ago</numerusform>
            <numerusform>%nm ago</numerusform>
        </translation>
    </message>
    <message id="ticket_age_hours" numerus="yes">
        <source>%nh ago</source>
        <translation>
            <numerusform>%nh ago</numerusform>
            <numerusform>%nh ago</numerusform>
        </translation>
    </message>
    <message id="ticket_age_yesterday">
        <source>Yesterday</source>
        <translation>Yesterday</translation>
    </message>
    <message id="ticket_age_days" numerus="yes">
        <source>%nd ago</source>
        <translation>
            <numerusform>%nd ago</numerusform>
            <numerusform>%nd ago</numerusform>
        </translation>
    </message>
    <message id="theme_name_ocean">
        <source>Ocean</source>
        <translation>Ocean</translation>
    </message>
    <message id="theme_name_sage">
        <source>Sage</source>
        <translation>Sage</translation>
    </message>
    <message id="theme_name_mocha">
        <source>Mocha</source>
        <translation>Mocha</translation>
    </message>
    <message id="theme_name_slate">
        <source>Slate</source>
        <translation>Slate</translation>
    </message>
    <message id="theme_name_rose">
        <source>Rose</source>
        <translation>Rose</translation>
    </message>
    <message id="theme_name_amethyst">
        <source>Amethyst</source>
        <translation>Amethyst</translation>
    </message>
    <message id="theme_name_midnight">
        <source>Dark Mode</source>
        <translation>Dark Mode</translation>
    </message>
    <message id="theme_description_ocean">
        <source>Calm cyan tones</source>
        <translation>Calm cyan tones</translation>
    </message>
    <message id="theme_description_sage">
        <source>Soft green tones</source>
        <translation>Soft green tones</translation>
    </message>
    <message id="theme_description_mocha">
        <source>Warm brown tones</source>
        <translation>Warm brown tones</translation>
    </message>
    <message id="theme_description_slate">
        <source>Neutral gray tones</source>
        <translation>Neutral gray tones</translation>
    </message>
    <message id="theme_description_rose">
        <source>Soft pink tones</source>
        <translation>Soft pink tones</translation>
    </message>
    <message id="theme_description_amethyst">
        <source>Rich purple tones</source>
        <translation>Rich purple tones</translation>
    </message>
    <message id="theme_description_midnight">
        <source>Easy on the eyes</source>
        <translation>Easy on the eyes</translation>
    </message>
    <message id="feedback_title">
        <source>Send Feedback</source>
        <translation>Send Feedback</translation>
    </message>
    <message id="feedback_send">
        <source>Send Feedback</source>
        <translation>Send Feedback</translation>
    </message>
    <message id="feedback_rate_question">
        <source>How would you rate your experience?</source>
        <translation>How would you rate your experience?</translation>
    </message>
    <message id="feedback_tell_more">
        <source>Tell us more (optional)</source>
        <translation>Tell us more (optional)</translation>
    </message>
    <message id="feedback_comment_placeholder">
        <source>What do you like? What could be improved?</source>
        <translation>What do you like? What could be improved?</translation>
    </message>
    <message id="feedback_thanks">
        <source>Thank you for your feedback!</source>
        <translation>Thank you for your feedback!</translation>
    </message>
    <message id="feedback_failed">
        <source>Failed to submit feedback. Please try again.</source>
        <translation>Failed to submit feedback. Please try again.</translation>
    </message>
    <message id="logout_anyway">
        <source>Log out anyway</source>
        <translation type="vanished">Log out anyway</translation>
    </message>
    <message id="logout_unsaved_work_title">
        <source>Unsaved Work</source>
        <translation type="vanished">Unsaved Work</translation>
    </message>
    <message id="logout_unsaved_products_title">
        <source>Unsaved Products</source>
        <translation type="vanished">Unsaved Products</translation>
    </message>
    <message id="logout_unsaved_work_message">
        <source>You began to fill in the product. Are you sure you want to disconnect? You will lose your work.</source>
        <translation type="vanished">You began to fill in the product. Are you sure you want to disconnect? You will lose your work.</translation>
    </message>
    <message id="logout_unsaved_products_message" numerus="yes">
        <source>You have %n unsaved product(s). They will be lost if you log out.</source>
        <translation type="vanished">
            <numerusform>You have %n unsaved product. They will be lost if you log out.</numerusform>
            <numerusform>You have %n unsaved products. They will be lost if you log out.</numerusform>
        </translation>
    </message>
    <message id="loading_app">
        <source>Loading Marbleweft...</source>
        <translation>Loading Marbleweft...</translation>
    </message>
    <message id="remove_product">
        <source>Remove product</source>
        <translation>Remove product</translation>
    </message>
    <message id="attributes_header">
        <source>Attributes</source>
        <translation>Attributes</translation>
    </message>
    <message id="search_choices">
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message id="unknown_error">
        <source>Unknown error</source>
        <translation>Unknown error</translation>
    </message>
    <message id="user_fallback_name">
        <source>User</source>
        <translation>User</translation>
    </message>
    <message id="about_title">
        <source>About Marbleweft</source>
        <translation>About Marbleweft</translation>
    </message>
    <message id="about_rights">
        <source>© Marbleweft. All rights reserved.</source>
        <translation>© Marbleweft. All rights reserved.</translation>
    </message>
    <message id="error_unexpected">
        <source>An unexpected error occurred. Please try again.</source>
        <translation>An unexpected error occurred. Please try again.</translation>
    </message>
    <message id="error_invalid_request">
        <source>Invalid request. Please check your input.</source>
        <translation>Invalid request. Please check your input.</translation>
    </message>
    <message id="error_invalid_credentials">
        <source>Invalid email or password. Please try again.</source>
        <translation>Invalid email or password. Please try again.</translation>
    </message>
    <message id="error_access_denied">
        <source>Access denied. You don&apos;t have permission.</source>
        <translation>Access denied. You don&apos;t have permission.</translation>
    </message>
    <message id="error_service_not_found">
        <source>Service not found. Please try again later.</source>
        <translation>Service not found. Please try again later.</translation>
    </message>
    <message id="error_email_registered">
        <source>This email is already registered.</source>
        <translation>This email is already registered.</translation>
    </message>
    <message id="error_check_input">
        <source>Please check your input and try again.</source>
        <translation>Please check your input and try again.</translation>
    </message>
    <message id="error_too_many_attempts">
        <source>Too many attempts. Please wait a moment.</source>
        <translation>Too many attempts. Please wait a moment.</translation>
    </message>
    <message id="error_connection_timed_out">
        <source>Connection timed out. Please check your internet.</source>
        <translation>Connection timed out. Please check your internet.</translation>
    </message>
    <message id="error_certificate">
        <source>Security certificate error.</source>
        <translation>Security certificate error.</translation>
    </message>
    <message id="error_invalid_response">
        <source>Invalid response from server.</source>
        <translation>Invalid response from server.</translation>
    </message>
    <message id="error_request_cancelled">
        <source>Request was cancelled.</source>
        <translation>Request was cancelled.</translation>
    </message>
    <message id="error_unable_to_connect">
        <source>Unable to connect. Please check your internet.</source>
        <translation>Unable to connect. Please check your internet.</translation>
    </message>
    <message id="error_connection">
        <source>Connection error. Please try again.</source>
        <translation>Connection error. Please try again.</translation>
    </message>
    <message id="error_server">
        <source>Server error. Please try again later.</source>
        <translation>Server error. Please try again later.</translation>
    </message>
    <message id="search_help">
        <source>Search the questions</source>
        <translation>Search the questions</translation>
    </message>
    <message id="no_faq_matches">
        <source>No question matches your search.</source>
        <translation>No question matches your search.</translation>
    </message>
    <message id="invitation_code">
        <source>Invitation code</source>
        <translation>Invitation code</translation>
    </message>
    <message id="invitation_code_required">
        <source>Please enter your invitation code</source>
        <translation>Please enter your invitation code</translation>
    </message>
    <message id="products_restored_one">
        <source>%1 product restored</source>
        <translation type="vanished">%1 product restored</translation>
    </message>
    <message id="products_restored_few">
        <source>%1 products restored</source>
        <translation type="vanished">%1 products restored</translation>
    </message>
    <message id="products_restored_many">
        <source>%1 products restored</source>
        <translation type="vanished">%1 products restored</translation>
    </message>
    <message id="products_restored_other">
        <source>%1 products restored</source>
        <translation type="vanished">%1 products restored</translation>
    </message>
    <message id="session_stopped_saving_title">
        <source>Saving interrupted</source>
        <translation>Saving interrupted</translation>
    </message>
    <message id="saved_before_session_expired_one">
        <source>%1 product was created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation type="vanished">%1 product was created before the session expired. The remaining products are kept for your next sign-in.</translation>
    </message>
    <message id="saved_before_session_expired_few">
        <source>%1 products were created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation type="vanished">%1 products were created before the session expired. The remaining products are kept for your next sign-in.</translation>
    </message>
    <message id="saved_before_session_expired_many">
        <source>%1 products were created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation type="vanished">%1 products were created before the session expired. The remaining products are kept for your next sign-in.</translation>
    </message>
    <message id="saved_before_session_expired_other">
        <source>%1 products were created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation type="vanished">%1 products were created before the session expired. The remaining products are kept for your next sign-in.</translation>
    </message>
    <message id="logout_kept_title">
        <source>Log out?</source>
        <translation>Log out?</translation>
    </message>
    <message id="logout_kept_message_one">
        <source>%1 product not yet created stays in your list and waits for your next sign-in.</source>
        <translation type="vanished">%1 product not yet created stays in your list and waits for your next sign-in.</translation>
    </message>
    <message id="logout_kept_message_few">
        <source>%1 products not yet created stay in your list and wait for your next sign-in.</source>
        <translation type="vanished">%1 products not yet created stay in your list and wait for your next sign-in.</translation>
    </message>
    <message id="logout_kept_message_many">
        <source>%1 products not yet created stay in your list and wait for your next sign-in.</source>
        <translation type="vanished">%1 products not yet created stay in your list and wait for your next sign-in.</translation>
    </message>
    <message id="logout_kept_message_other">
        <source>%1 products not yet created stay in your list and wait for your next sign-in.</source>
        <translation type="vanished">%1 products not yet created stay in your list and wait for your next sign-in.</translation>
    </message>
    <message id="fetch_waiting">
        <source>Waiting to be read</source>
        <translation>Waiting to be read</translation>
    </message>
    <message id="fetch_reading">
        <source>Reading the page…</source>
        <translation>Reading the page…</translation>
    </message>
    <message id="fetch_cancelled">
        <source>Reading cancelled</source>
        <translation>Reading cancelled</translation>
    </message>
    <message id="fetch_read_rule_based">
        <source>Read (rule-based)</source>
        <translation>Read (rule-based)</translation>
    </message>
    <message id="fetch_read_ai">
        <source>Read by AI (%1)</source>
        <translation>Read by AI (%1)</translation>
    </message>
    <message id="fetch_no_product_data">
        <source>No product data on this page.</source>
        <translation>No product data on this page.</translation>
    </message>
    <message id="fetch_timed_out">
        <source>The site did not respond within %1 seconds.</source>
        <translation>The site did not respond within %1 seconds.</translation>
    </message>
    <message id="fetch_http_error">
        <source>The site answered with an error (%1).</source>
        <translation>The site answered with an error (%1).</translation>
    </message>
    <message id="fetch_unreachable">
        <source>The address could not be reached.</source>
        <translation>The address could not be reached.</translation>
    </message>
    <message id="cancel_fetch">
        <source>Cancel reading</source>
        <translation>Cancel reading</translation>
    </message>
    <message id="fetch_all">
        <source>Fetch all</source>
        <translation>Fetch all</translation>
    </message>
    <message id="fetch_all_tooltip">
        <source>Read every copied page address not read yet</source>
        <translation>Read every copied page address not read yet</translation>
    </message>
    <message id="address_being_read">
        <source>This page is being read</source>
        <translation>This page is being read</translation>
    </message>
    <message id="products_restored" numerus="yes">
        <source>%n product(s) restored</source>
        <translation>
            <numerusform>%n product restored</numerusform>
            <numerusform>%n products restored</numerusform>
        </translation>
    </message>
    <message id="saved_before_session_expired" numerus="yes">
        <source>%n product(s) were created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation>
            <numerusform>%n product was created before the session expired. The remaining products are kept for your next sign-in.</numerusform>
            <numerusform>%n products were created before the session expired. The remaining products are kept for your next sign-in.</numerusform>
        </translation>
    </message>
    <message id="logout_kept_message" numerus="yes">
        <source>%n product(s) not yet created stay in your list and wait for your next sign-in.</source>
        <translation>
            <numerusform>%n product not yet created stays in your list and waits for your next sign-in.</numerusform>
            <numerusform>%n products not yet created stay in your list and wait for your next sign-in.</numerusform>
        </translation>
    </message>
    <message id="odoo_use_api_key">
        <source>Use an API key</source>
        <translation>Use an API key</translation>
    </message>
    <message id="odoo_api_key_label">
        <source>API key</source>
        <translation>API key</translation>
    </message>
    <message id="odoo_api_key_hint">
        <source>Create one in Odoo under Preferences › Account Security › New API Key.</source>
        <translation>Create one in Odoo under Preferences › Account Security › New API Key.</translation>
    </message>
    <message id="woocommerce_store_address">
        <source>Store address</source>
        <translation>Store address</translation>
    </message>
    <message id="woocommerce_consumer_key">
        <source>Consumer key</source>
        <translation>Consumer key</translation>
    </message>
    <message id="woocommerce_consumer_secret">
        <source>Consumer secret</source>
        <translation>Consumer secret</translation>
    </message>
    <message id="woocommerce_key_hint">
        <source>Create a key in WooCommerce › Settings › Advanced › REST API with Read/Write permissions.</source>
        <translation>Create a key in WooCommerce › Settings › Advanced › REST API with Read/Write permissions.</translation>
    </message>
    <message id="woocommerce_app_user">
        <source>WordPress user</source>
        <translation>WordPress user</translation>
    </message>
    <message id="woocommerce_app_password">
        <source>Application password</source>
        <translation>Application password</translation>
    </message>
    <message id="woocommerce_app_password_hint">
        <source>Pictures held as data are uploaded with a WordPress application password (Users › Profile › Application Passwords); without one they are left out.</source>
        <translation>Pictures held as data are uploaded with a WordPress application password (Users › Profile › Application Passwords); without one they are left out.</translation>
    </message>
    <message id="odoo_api_key_required">
        <source>Please enter your API key</source>
        <translation>Please enter your API key</translation>
    </message>
    <message id="woocommerce_store_address_required">
        <source>Please enter the store&apos;s address</source>
        <translation>Please enter the store&apos;s address</translation>
    </message>
    <message id="woocommerce_consumer_key_required">
        <source>Please enter the consumer key</source>
        <translation>Please enter the consumer key</translation>
    </message>
    <message id="woocommerce_consumer_secret_required">
        <source>Please enter the consumer secret</source>
        <translation>Please enter the consumer secret</translation>
    </message>
    <message id="woocommerce_pictures_not_uploaded" numerus="yes">
        <source>%n picture(s) could not be uploaded to WordPress and were left out.</source>
        <translation>
            <numerusform>%n picture could not be uploaded to WordPress and was left out.</numerusform>
            <numerusform>%n pictures could not be uploaded to WordPress and were left out.</numerusform>
        </translation>
    </message>
    <message id="woocommerce_pictures_left_out" numerus="yes">
        <source>%n picture(s) held as data were left out: WooCommerce takes pictures by web address, and uploading them needs a WordPress application password in the connection.</source>
        <translation>
            <numerusform>%n picture held as data was left out: WooCommerce takes pictures by web address, and uploading it needs a WordPress application password in the connection.</numerusform>
            <numerusform>%n pictures held as data were left out: WooCommerce takes pictures by web address, and uploading them needs a WordPress application password in the connection.</numerusform>
        </translation>
    </message>
    <message id="woocommerce_upload_pictures">
        <source>Upload pictures to WordPress</source>
        <translation>Upload pictures to WordPress</translation>
    </message>
    <message id="woocommerce_app_user_required">
        <source>Please enter the WordPress user</source>
        <translation>Please enter the WordPress user</translation>
    </message>
    <message id="woocommerce_app_password_required">
        <source>Please enter the application password</source>
        <translation>Please enter the application password</translation>
    </message>
    <message id="learned_value_note">
        <source>Learned from an earlier choice on this shop</source>
        <translation>Learned from an earlier choice on this shop</translation>
    </message>
    <message id="learned_value_forget">
        <source>Forget</source>
        <translation>Forget</translation>
    </message>
    <message id="learned_value_forget_tooltip">
        <source>Read this field on this shop&apos;s pages as before</source>
        <translation>Read this field on this shop&apos;s pages as before</translation>
    </message>
    <message id="variants_summary" numerus="yes">
        <source>%n variants, each one combination of the values above</source>
        <translation>
            <numerusform>%n variant, one combination of the values above</numerusform>
            <numerusform>%n variants, each one combination of the values above</numerusform>
        </translation>
    </message>
    <message id="variants_own_price" numerus="yes">
        <source>%n with a price of its own</source>
        <translation>
            <numerusform>%n with a price of its own</numerusform>
            <numerusform>%n with a price of its own</numerusform>
        </translation>
    </message>
    <message id="catalogue_price_source_ruled">
        <source>Source: %1 → %2 by your company&apos;s rules</source>
        <translation>Source: %1 → %2 by your company&apos;s rules</translation>
    </message>
    <message id="catalogue_price_rate_stale" numerus="yes">
        <source>The %1 rate is %n days old.</source>
        <translation>
            <numerusform>The %1 rate is %n day old.</numerusform>
            <numerusform>The %1 rate is %n days old.</numerusform>
        </translation>
    </message>
    <message id="catalogue_price_no_rate">
        <source>Filled as read (%1): your company&apos;s rules have no rate for %2.</source>
        <translation>Filled as read (%1): your company&apos;s rules have no rate for %2.</translation>
    </message>
    <message id="catalogue_price_no_currency">
        <source>Filled as read (%1): the page names no currency for your company&apos;s rules.</source>
        <translation>Filled as read (%1): the page names no currency for your company&apos;s rules.</translation>
    </message>
    <message id="catalogue_price_not_positive">
        <source>Filled as read (%1): your company&apos;s rules price only amounts above zero.</source>
        <translation>Filled as read (%1): your company&apos;s rules price only amounts above zero.</translation>
    </message>
    <message id="catalogue_price_too_large">
        <source>Filled as read (%1): too large for your company&apos;s rules.</source>
        <translation>Filled as read (%1): too large for your company&apos;s rules.</translation>
    </message>
    <message id="catalogue_duplicate_same_reference">
        <source>Same reference (%1) as “%2”</source>
        <translation>Same reference (%1) as “%2”</translation>
    </message>
    <message id="catalogue_duplicate_same_barcode">
        <source>Same barcode (%1) as “%2”</source>
        <translation>Same barcode (%1) as “%2”</translation>
    </message>
    <message id="catalogue_duplicate_same_source">
        <source>Read from the same page as “%1”</source>
        <translation>Read from the same page as “%1”</translation>
    </message>
    <message id="catalogue_duplicate_same_name">
        <source>Same name as “%1”</source>
        <translation>Same name as “%1”</translation>
    </message>
    <message id="catalogue_duplicate_same_handle">
        <source>Same shop address name (%1) as “%2”</source>
        <translation>Same shop address name (%1) as “%2”</translation>
    </message>
    <message id="catalogue_duplicate_found_title">
        <source>Already in your catalogue</source>
        <translation>Already in your catalogue</translation>
    </message>
    <message id="catalogue_duplicate_in_list_title">
        <source>Twice in this list</source>
        <translation>Twice in this list</translation>
    </message>
    <message id="catalogue_duplicate_in_list">
        <source>Product %1 has the same source address or reference.</source>
        <translation>Product %1 has the same source address or reference.</translation>
    </message>
    <message id="catalogue_duplicate_not_checked">
        <source>Could not check for duplicates</source>
        <translation>Could not check for duplicates</translation>
    </message>
    <message id="catalogue_duplicate_question">
        <source>“%1” matches a product in your catalogue:
%2

Create it anyway, or skip it?</source>
        <translation>“%1” matches a product in your catalogue:
%2

Create it anyway, or skip it?</translation>
    </message>
    <message id="catalogue_duplicate_skipped">
        <source>Skipped: “%1” is already in your catalogue.</source>
        <translation>Skipped: “%1” is already in your catalogue.</translation>
    </message>
    <message id="catalogue_products_skipped" numerus="yes">
        <source>%n products skipped: already in your catalogue.</source>
        <translation>
            <numerusform>%n product skipped: already in your catalogue.</numerusform>
            <numerusform>%n products skipped: already in your catalogue.</numerusform>
        </translation>
    </message>
    <message id="catalogue_save_all_summary_title">
        <source>Clip All</source>
        <translation>Clip All</translation>
    </message>
    <message id="catalogue_duplicate_create_anyway">
        <source>Create anyway</source>
        <translation>Create anyway</translation>
    </message>
    <message id="catalogue_duplicate_skip">
        <source>Skip</source>
        <translation>Skip</translation>
    </message>
    <message id="catalogue_duplicate_open">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="catalogue_duplicate_created_anyway">
        <source>Will be created anyway</source>
        <translation>Will be created anyway</translation>
    </message>
    <message id="listing_read_products">
        <source>Read the products of this page</source>
        <translation>Read the products of this page</translation>
    </message>
    <message id="listing_next_page_empty">
        <source>The next page lists no more products.</source>
        <translation>The next page lists no more products.</translation>
    </message>
    <message id="listing_no_products">
        <source>This page lists no products. For a single product&apos;s page, use the fetch button.</source>
        <translation>This page lists no products. For a single product&apos;s page, use the fetch button.</translation>
    </message>
    <message id="listing_select_all">
        <source>Select all</source>
        <translation>Select all</translation>
    </message>
    <message id="listing_select_none">
        <source>Select none</source>
        <translation>Select none</translation>
    </message>
    <message id="listing_read_next_page">
        <source>Read the next page</source>
        <translation>Read the next page</translation>
    </message>
    <message id="listing_dialog_title">
        <source>Products of this page</source>
        <translation>Products of this page</translation>
    </message>
    <message id="listing_cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="listing_reading">
        <source>Reading the page…</source>
        <translation>Reading the page…</translation>
    </message>
    <message id="listing_reading_next">
        <source>Reading the next page…</source>
        <translation>Reading the next page…</translation>
    </message>
    <message id="listing_full">
        <source>A listing gives at most %1 products.</source>
        <translation>A listing gives at most %1 products.</translation>
    </message>
    <message id="listing_chosen_count" numerus="yes">
        <source>%n of %1 products chosen</source>
        <translation>
            <numerusform>%n of %1 products chosen</numerusform>
            <numerusform>%n of %1 products chosen</numerusform>
        </translation>
    </message>
    <message id="listing_queue_chosen" numerus="yes">
        <source>Fetch %n products</source>
        <translation>
            <numerusform>Fetch %n product</numerusform>
            <numerusform>Fetch %n products</numerusform>
        </translation>
    </message>
    <message id="listing_queued" numerus="yes">
        <source>%n products queued for reading</source>
        <translation>
            <numerusform>%n product queued for reading</numerusform>
            <numerusform>%n products queued for reading</numerusform>
        </translation>
    </message>
    <message id="listing_close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="crmpolish_created_in">
        <source>Created in %1.</source>
        <translation>Created in %1.</translation>
    </message>
    <message id="crmpolish_open_in">
        <source>Open in %1</source>
        <translation>Open in %1</translation>
    </message>
    <message id="crmpolish_odoo_invalid_credentials">
        <source>Invalid username or password.

Please verify your credentials and try again.</source>
        <translation>Invalid username or password.

Please verify your credentials and try again.</translation>
    </message>
    <message id="crmpolish_odoo_connection_failed">
        <source>Failed to connect to Odoo: %1

Please ensure:
1. Your Odoo instance is running and accessible at: %2
2. The database &quot;%3&quot; exists
3. Network connectivity is available</source>
        <translation>Failed to connect to Odoo: %1

Please ensure:
1. Your Odoo instance is running and accessible at: %2
2. The database &quot;%3&quot; exists
3. Network connectivity is available</translation>
    </message>
    <message id="crmpolish_odoo_http_failed">
        <source>Connection failed (HTTP %1).

Please check:
1. The Odoo URL is correct: %2
2. The server is running and accessible
3. Network connectivity is available</source>
        <translation>Connection failed (HTTP %1).

Please check:
1. The Odoo URL is correct: %2
2. The server is running and accessible
3. Network connectivity is available</translation>
    </message>
    <message id="crmpolish_odoo_authentication_failed">
        <source>Authentication failed: %1

Please verify:
1. Your username and password are correct
2. The database name is correct: %2
3. Your account is active</source>
        <translation>Authentication failed: %1

Please verify:
1. Your username and password are correct
2. The database name is correct: %2
3. Your account is active</translation>
    </message>
    <message id="crmpolish_odoo_api_key_refused">
        <source>Odoo refused the login and API key for the database %1</source>
        <translation>Odoo refused the login and API key for the database %1</translation>
    </message>
    <message id="crmpolish_woocommerce_key_refused">
        <source>WooCommerce refused the consumer key and secret. Please check them and that the key may read and write.</source>
        <translation>WooCommerce refused the consumer key and secret. Please check them and that the key may read and write.</translation>
    </message>
    <message id="crmpolish_woocommerce_connection_failed">
        <source>Failed to connect to WooCommerce: %1</source>
        <translation>Failed to connect to WooCommerce: %1</translation>
    </message>
    <message id="crmpolish_woocommerce_not_web_address">
        <source>The store address is not a web address (https://…).</source>
        <translation>The store address is not a web address (https://…).</translation>
    </message>
    <message id="clipall_products_created_unchecked" numerus="yes">
        <source>%n product(s) could not be checked for duplicates and were created anyway.</source>
        <translation>
            <numerusform>%n product could not be checked for duplicates and was created anyway.</numerusform>
            <numerusform>%n products could not be checked for duplicates and were created anyway.</numerusform>
        </translation>
    </message>
    <message id="clipall_created_in_heading">
        <source>Created in %1</source>
        <translation>Created in %1</translation>
    </message>
    <message id="woocommerce_key_refused">
        <source>WooCommerce refused the REST API key: %1</source>
        <translation>WooCommerce refused the REST API key: %1</translation>
    </message>
    <message id="woocommerce_asks_to_wait">
        <source>WooCommerce asks to wait: %1</source>
        <translation>WooCommerce asks to wait: %1</translation>
    </message>
    <message id="woocommerce_store_moved">
        <source>The store moved to %1. Please enter that address instead.</source>
        <translation>The store moved to %1. Please enter that address instead.</translation>
    </message>
    <message id="woocommerce_request_refused">
        <source>WooCommerce refused the request: %1</source>
        <translation>WooCommerce refused the request: %1</translation>
    </message>
    <message id="woocommerce_store_failed">
        <source>The store reported an error: %1</source>
        <translation>The store reported an error: %1</translation>
    </message>
    <message id="woocommerce_no_reason">
        <source>no reason given (HTTP %1)</source>
        <translation>no reason given (HTTP %1)</translation>
    </message>
    <message id="woocommerce_invalid_store_address">
        <source>The store address %1 is not a web address (https://…).</source>
        <translation>The store address %1 is not a web address (https://…).</translation>
    </message>
    <message id="woocommerce_no_answer">
        <source>The store did not answer: %1</source>
        <translation>The store did not answer: %1</translation>
    </message>
    <message id="woocommerce_answer_not_json">
        <source>The store&apos;s answer could not be read: it is not JSON.</source>
        <translation>The store&apos;s answer could not be read: it is not JSON.</translation>
    </message>
    <message id="woocommerce_not_connected">
        <source>Not connected to WooCommerce. Please sign in again.</source>
        <translation>Not connected to WooCommerce. Please sign in again.</translation>
    </message>
    <message id="woocommerce_no_app_password">
        <source>The connection has no WordPress application password for uploading pictures.</source>
        <translation>The connection has no WordPress application password for uploading pictures.</translation>
    </message>
    <message id="woocommerce_upload_needs_https">
        <source>Pictures are uploaded to WordPress over https only.</source>
        <translation>Pictures are uploaded to WordPress over https only.</translation>
    </message>
    <message id="woocommerce_picture_without_id">
        <source>WordPress gave no id for the uploaded picture.</source>
        <translation>WordPress gave no id for the uploaded picture.</translation>
    </message>
    <message id="woocommerce_product_without_id">
        <source>WooCommerce gave no id for the new product.</source>
        <translation>WooCommerce gave no id for the new product.</translation>
    </message>
    <message id="woocommerce_category_without_id">
        <source>WooCommerce gave no id for the new category.</source>
        <translation>WooCommerce gave no id for the new category.</translation>
    </message>
    <message id="woocommerce_variations_left_out" numerus="yes">
        <source>WooCommerce refused %n variation(s), which were left out: %1</source>
        <translation>
            <numerusform>WooCommerce refused %n variation, which was left out: %1</numerusform>
            <numerusform>WooCommerce refused %n variations, which were left out: %1</numerusform>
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
