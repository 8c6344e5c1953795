<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name></name>
    <message id="images">
        <source>Images</source>
        <translation>Imágenes</translation>
    </message>
    <message id="optional_count" numerus="yes">
        <source>Optional (%n)</source>
        <translation>
            <numerusform>Opcional (%n)</numerusform>
            <numerusform>Opcional (%n)</numerusform>
        </translation>
    </message>
    <message id="field_required">
        <source>This field is required</source>
        <translation>Este campo es obligatorio</translation>
    </message>
    <message id="validation_required_fields_missing">
        <source>Please fill in all required fields before saving</source>
        <translation>Complete todos los campos obligatorios antes de guardar</translation>
    </message>
    <message id="logout">
        <source>Logout</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message id="email">
        <source>Email</source>
        <translation>Correo electrónico</translation>
    </message>
    <message id="password">
        <source>Password</source>
        <translation>Contraseña</translation>
    </message>
    <message id="sign_in">
        <source>Sign In</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message id="register">
        <source>Register</source>
        <translation>Registrarse</translation>
    </message>
    <message id="full_name">
        <source>Full Name</source>
        <translation>Nombre completo</translation>
    </message>
    <message id="please_enter_email">
        <source>Please enter your email</source>
        <translation>Introduzca su correo electrónico</translation>
    </message>
    <message id="please_enter_valid_email">
        <source>Please enter a valid email</source>
        <translation>Introduzca un correo electrónico válido</translation>
    </message>
    <message id="please_enter_password">
        <source>Please enter your password</source>
        <translation>Introduzca su contraseña</translation>
    </message>
    <message id="please_enter_name">
        <source>Please enter your name</source>
        <translation>Introduzca su nombre</translation>
    </message>
    <message id="sign_in_with">
        <source>Sign in with %1</source>
        <translation>Iniciar sesión con %1</translation>
    </message>
    <message id="current_product">
        <source>Current product</source>
        <translation>Producto actual</translation>
    </message>
    <message id="untitled">
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
    <message id="add_product">
        <source>Add Product</source>
        <translation>Añadir producto</translation>
    </message>
    <message id="tooltip_save_product">
        <source>Save current product to your CRM</source>
        <translation>Crear el producto actual en su catálogo</translation>
    </message>
    <message id="tooltip_save_all_products">
        <source>Save all products to your CRM</source>
        <translation>Crear todos los productos en su catálogo</translation>
    </message>
    <message id="tooltip_clear_all_products">
        <source>Clear all products data</source>
        <translation>Borrar los datos de todos los productos</translation>
    </message>
    <message id="tooltip_clear_field">
        <source>Clear field</source>
        <translation>Borrar campo</translation>
    </message>
    <message id="tooltip_send_feedback">
        <source>Send feedback</source>
        <translation>Enviar comentarios</translation>
    </message>
    <message id="tooltip_show_tutorial">
        <source>Show tutorial</source>
        <translation>Mostrar tutorial</translation>
    </message>
    <message id="tooltip_pause_clipboard">
        <source>Pause clipboard monitoring</source>
        <translation>Pausar portapapeles</translation>
    </message>
    <message id="tooltip_resume_clipboard">
        <source>Resume clipboard monitoring</source>
        <translation>Reanudar portapapeles</translation>
    </message>
    <message id="tooltip_no_product_data">
        <source>No product data to save</source>
        <translation>No hay datos de producto que guardar</translation>
    </message>
    <message id="close">
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message id="done">
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message id="theme">
        <source>Theme</source>
        <translation>Tema</translation>
    </message>
    <message id="choose_theme">
        <source>Choose Theme</source>
        <translation>Elegir tema</translation>
    </message>
    <message id="about">
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message id="version">
        <source>Version %1</source>
        <translation>Versión %1</translation>
    </message>
    <message id="confirm_action">
        <source>Confirm Action</source>
        <translation>Confirmar acción</translation>
    </message>
    <message id="confirm_clear_all">
        <source>Are you sure you want to clear all data?</source>
        <translation>¿Seguro que desea borrar todos los datos?</translation>
    </message>
    <message id="link_copied">
        <source>Link copied to clipboard</source>
        <translation>Enlace copiado al portapapeles</translation>
    </message>
    <message id="download_update">
        <source>Download Update</source>
        <translation>Descargar actualización</translation>
    </message>
    <message id="update_banner_text">
        <source>A new version (%1) is available. Please download the latest version from the website.</source>
        <translation>Hay una nueva versión (%1) disponible. Descargue la última versión desde el sitio web.</translation>
    </message>
    <message id="update_browser_opened">
        <source>A new version is available. Your browser should have opened the download page.</source>
        <translation>Hay una nueva versión disponible. Su navegador debería haber abierto la página de descarga.</translation>
    </message>
    <message id="update_copy_link">
        <source>A new version is available. Please copy the link below to download:</source>
        <translation>Hay una nueva versión disponible. Copie el siguiente enlace para descargarla:</translation>
    </message>
    <message id="update_paste_in_browser">
        <source>If the webpage did not open, please copy this link and paste it in your browser.</source>
        <translation>Si la página web no se abrió, copie este enlace y péguelo en su navegador.</translation>
    </message>
    <message id="dismiss">
        <source>Dismiss</source>
        <translation>Descartar</translation>
    </message>
    <message id="copy_link">
        <source>Copy link</source>
        <translation>Copiar enlace</translation>
    </message>
    <message id="extraction_failed">
        <source>Extraction failed: %1</source>
        <translation type="vanished">Error en la extracción: %1</translation>
    </message>
    <message id="clip">
        <source>Clip</source>
        <translation>Crear</translation>
    </message>
    <message id="clip_all">
        <source>Clip All</source>
        <translation>Crear todos</translation>
    </message>
    <message id="clear_all">
        <source>Clear All</source>
        <translation>Borrar todo</translation>
    </message>
    <message id="delete">
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message id="fetch_product_data">
        <source>Fetch product data</source>
        <translation>Obtener datos del producto</translation>
    </message>
    <message id="product_data_found_ai">
        <source>Product data extracted (AI: %1)</source>
        <translation>Datos del producto extraídos (IA: %1)</translation>
    </message>
    <message id="product_data_found_rule_based">
        <source>Product data extracted (rule-based)</source>
        <translation>Datos del producto extraídos (mediante reglas)</translation>
    </message>
    <message id="product_data_found_ai_fallback">
        <source>AI unavailable: %1. Used rule-based extraction.</source>
        <translation>IA no disponible: %1. Se usó extracción basada en reglas.</translation>
    </message>
    <message id="no_product_data_found">
        <source>No product data found at this URL</source>
        <translation type="vanished">No se encontraron datos de producto en esta URL</translation>
    </message>
    <message id="extracting_product_data">
        <source>Extracting product data…</source>
        <translation type="vanished">Extrayendo datos del producto…</translation>
    </message>
    <message id="no_crm_admin">
        <source>No CRM connection configured. Please connect to %1 to configure your CRM connection.</source>
        <translation>No hay ninguna conexión CRM configurada. Conéctese a %1 para configurar su conexión CRM.</translation>
    </message>
    <message id="no_crm_user">
        <source>Please contact your admin to configure a CRM connection.</source>
        <translation>Póngase en contacto con su administrador para configurar una conexión CRM.</translation>
    </message>
    <message id="configure_crm">
        <source>Configure CRM</source>
        <translation>Configurar CRM</translation>
    </message>
    <message id="crm_login">
        <source>CRM Login</source>
        <translation>Inicio de sesión en el CRM</translation>
    </message>
    <message id="crm_login_description">
        <source>Enter your CRM credentials to access product data. Your credentials are stored securely on this device.</source>
        <translation>Introduzca sus credenciales del CRM para acceder a los datos de productos. Sus credenciales se guardan de forma segura en este dispositivo.</translation>
    </message>
    <message id="username">
        <source>Username</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message id="username_required">
        <source>Please enter your username</source>
        <translation>Introduzca su nombre de usuario</translation>
    </message>
    <message id="password_required">
        <source>Please enter your password</source>
        <translation>Introduzca su contraseña</translation>
    </message>
    <message id="connect_to_crm">
        <source>Connect to CRM</source>
        <translation>Conectar con el CRM</translation>
    </message>
    <message id="shopify_login_description">
        <source>Connect with your Shopify staff account to access product data. You will be redirected to Shopify to authorize access.</source>
        <translation>Conéctese con su cuenta de empleado de Shopify para acceder a los datos de productos. Se le redirigirá a Shopify para autorizar el acceso.</translation>
    </message>
    <message id="connect_with_shopify">
        <source>Connect with Shopify</source>
        <translation>Conectar con Shopify</translation>
    </message>
    <message id="connecting">
        <source>Connecting...</source>
        <translation>Conectando...</translation>
    </message>
    <message id="search_fields">
        <source>Search fields...</source>
        <translation>Buscar campos...</translation>
    </message>
    <message id="required_fields">
        <source>Required fields</source>
        <translation>Campos obligatorios</translation>
    </message>
    <message id="other_fields">
        <source>Other fields</source>
        <translation>Otros campos</translation>
    </message>
    <message id="attribute_name">
        <source>Attribute Name</source>
        <translation>Nombre del atributo</translation>
    </message>
    <message id="attribute_values">
        <source>Attribute Values (comma separated)</source>
        <translation>Valores del atributo (separados por comas)</translation>
    </message>
    <message id="add_attribute">
        <source>Add Attribute</source>
        <translation>Añadir atributo</translation>
    </message>
    <message id="clipboard_image_hint">
        <source>If the copied image doesn&apos;t appear, please try using a different browser</source>
        <translation>Si la imagen copiada no aparece, pruebe con otro navegador</translation>
    </message>
    <message id="cancel">
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message id="refresh">
        <source>Refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message id="session_expired">
        <source>Session Expired</source>
        <translation>Sesión expirada</translation>
    </message>
    <message id="session_expired_message">
        <source>Your session has expired. Please log in again.</source>
        <translation>Su sesión ha expirado. Por favor, inicie sesión de nuevo.</translation>
    </message>
    <message id="settings">
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message id="language">
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message id="app_name">
        <source>Marbleweft</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation>Marbleweft</translation>
    </message>
    <message id="app_subtitle">
        <source>Multi-CRM Product Management</source>
        <translation>Gestión de productos multi-CRM</translation>
    </message>
    <message id="tutorial_welcome_title">
        <source>Welcome to Marbleweft</source>
        <translation>Bienvenido a Marbleweft</translation>
    </message>
    <message id="tutorial_welcome_desc">
        <source>To use the application, simply copy the data - text or images - you need to create your product. This data can come from anywhere: PDFs, Excel sheets, documents, webpages. Make sure the monitoring is running.</source>
        <translation>Para usar la aplicación, simplemente copie los datos (textos o imágenes) que necesite para crear su producto. Estos datos pueden venir de cualquier sitio: PDF, hojas de Excel, documentos, páginas web. Asegúrese de que la supervisión esté activa.</translation>
    </message>
    <message id="tutorial_privacy_warning_title">
        <source>Privacy Warning</source>
        <translation>Aviso de privacidad</translation>
    </message>
    <message id="tutorial_privacy_warning_desc">
        <source>Be careful, everything you copy will be recorded here. Your sensitive data might become visible so pause the monitoring with this button.</source>
        <translation>Tenga cuidado: todo lo que copie quedará registrado aquí. Sus datos confidenciales podrían quedar visibles, así que pause la supervisión con este botón.</translation>
    </message>
    <message id="tutorial_clipboard_items_title">
        <source>Clipboard Items</source>
        <translation>Elementos del portapapeles</translation>
    </message>
    <message id="tutorial_clipboard_items_desc">
        <source>Copied text appears here. Click an item to select it, then click a form field to paste automatically.</source>
        <translation>El texto copiado aparece aquí. Haga clic en un elemento para seleccionarlo y luego en un campo del formulario para pegarlo automáticamente.</translation>
    </message>
    <message id="tutorial_product_list_title">
        <source>Product List</source>
        <translation>Lista de productos</translation>
    </message>
    <message id="tutorial_product_list_desc">
        <source>Your products appear here. Click any product card to edit it in the form panel.</source>
        <translation>Sus productos aparecen aquí. Haga clic en cualquier tarjeta de producto para editarlo en el panel del formulario.</translation>
    </message>
    <message id="tutorial_add_product_title">
        <source>Add New Product</source>
        <translation>Añadir nuevo producto</translation>
    </message>
    <message id="tutorial_add_product_desc">
        <source>Create a new product. The form on the right will be ready for input.</source>
        <translation>Cree un nuevo producto. El formulario de la derecha estará listo para introducir datos.</translation>
    </message>
    <message id="tutorial_product_form_title">
        <source>Product Form</source>
        <translation>Formulario de producto</translation>
    </message>
    <message id="tutorial_product_form_desc">
        <source>Fill in product details here. Required fields are marked and must be completed before saving.</source>
        <translation>Introduzca aquí los detalles del producto. Los campos obligatorios están marcados y deben completarse antes de guardar.</translation>
    </message>
    <message id="tutorial_save_product_title">
        <source>Save Product</source>
        <translation>Guardar producto</translation>
    </message>
    <message id="tutorial_save_product_desc">
        <source>Save the current product to your CRM. Ensure all required fields are filled.</source>
        <translation>Guarde el producto actual en su CRM. Asegúrese de que todos los campos obligatorios estén completos.</translation>
    </message>
    <message id="tutorial_save_all_title">
        <source>Save All Products</source>
        <translation>Guardar todos los productos</translation>
    </message>
    <message id="tutorial_save_all_desc">
        <source>Save all products in your list to the CRM at once.</source>
        <translation>Guarde todos los productos de su lista en el CRM de una sola vez.</translation>
    </message>
    <message id="tutorial_help_title">
        <source>Need Help?</source>
        <translation>¿Necesita ayuda?</translation>
    </message>
    <message id="tutorial_help_desc">
        <source>Click this button anytime to replay the tutorial. Happy cataloging!</source>
        <translation>Haga clic en este botón en cualquier momento para volver a ver el tutorial. ¡Feliz catalogación!</translation>
    </message>
    <message id="tutorial_next">
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message id="tutorial_done">
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message id="tutorial_skip">
        <source>Skip</source>
        <translation>Omitir</translation>
    </message>
    <message id="tutorial_i_understand">
        <source>I Understand</source>
        <translation>Entendido</translation>
    </message>
    <message id="tutorial_got_it">
        <source>Got it</source>
        <translation>De acuerdo</translation>
    </message>
    <message id="tutorial_url_extraction_title">
        <source>URL Product Extraction</source>
        <translation>Extracción de productos desde URL</translation>
    </message>
    <message id="tutorial_url_extraction_desc">
        <source>Copy a product URL from any website and Marbleweft will automatically try to extract product data (name, price, images, specifications). Note: This feature uses web scraping and results may be imprecise or incomplete depending on the website structure.</source>
        <translation>Copie la URL de un producto de cualquier sitio web y Marbleweft intentará extraer automáticamente los datos del producto (nombre, precio, imágenes, especificaciones). Nota: esta función utiliza web scraping y los resultados pueden ser imprecisos o incompletos según la estructura del sitio web.</translation>
    </message>
    <message id="clear_copy_board">
        <source>Clear copy board</source>
        <translation>Vaciar portapapeles</translation>
    </message>
    <message id="or_sign_in_with">
        <source>Or sign in with</source>
        <translation>O inicie sesión con</translation>
    </message>
    <message id="or_register_with">
        <source>Or register with</source>
        <translation>O regístrese con</translation>
    </message>
    <message id="register_with">
        <source>Register with %1</source>
        <translation>Registrarse con %1</translation>
    </message>
    <message id="error_loading_providers">
        <source>Error loading providers</source>
        <translation>Error al cargar los proveedores</translation>
    </message>
    <message id="no_oauth_providers_configured">
        <source>No OAuth providers configured</source>
        <translation type="vanished">No hay proveedores OAuth configurados</translation>
    </message>
    <message id="please_use_email_password">
        <source>Please use email/password authentication</source>
        <translation type="vanished">Utilice la autenticación con correo electrónico y contraseña</translation>
    </message>
    <message id="remember_me">
        <source>Remember me for 30 days</source>
        <translation>Recordarme durante 30 días</translation>
    </message>
    <message id="data_processing_consent">
        <source>Data Processing Consent</source>
        <translation>Consentimiento para el tratamiento de datos</translation>
    </message>
    <message id="technical_required">
        <source>Technical (Required)</source>
        <translation>Técnicos (obligatorio)</translation>
    </message>
    <message id="technical_description">
        <source>Essential data processing for the service to function.</source>
        <translation>Tratamiento de datos imprescindible para el funcionamiento del servicio.</translation>
    </message>
    <message id="analytics_optional">
        <source>Analytics (Optional)</source>
        <translation>Analíticas (opcional)</translation>
    </message>
    <message id="analytics_description">
        <source>Anonymized usage data to improve the app.</source>
        <translation>Datos de uso anonimizados para mejorar la aplicación.</translation>
    </message>
    <message id="marketing_optional">
        <source>Marketing (Optional)</source>
        <translation>Marketing (opcional)</translation>
    </message>
    <message id="marketing_description">
        <source>Receive product updates and promotional communications.</source>
        <translation>Recibir novedades de productos y comunicaciones promocionales.</translation>
    </message>
    <message id="consent_dialog_title">
        <source>Data Preferences</source>
        <translation>Preferencias de datos</translation>
    </message>
    <message id="consent_dialog_description">
        <source>Please review and confirm your data processing preferences. You can change these at any time in Settings.</source>
        <translation>Revise y confirme sus preferencias de tratamiento de datos. Puede cambiarlas en cualquier momento en Ajustes.</translation>
    </message>
    <message id="consent_technical_description">
        <source>Required for login, security, and app functionality.</source>
        <translation>Necesario para el inicio de sesión, la seguridad y el funcionamiento de la aplicación.</translation>
    </message>
    <message id="consent_analytics_description">
        <source>Usage data helps us improve features and fix bugs.</source>
        <translation>Los datos de uso nos ayudan a mejorar funciones y corregir errores.</translation>
    </message>
    <message id="consent_marketing_description">
        <source>Product updates, tips, and promotional offers.</source>
        <translation>Novedades de productos, consejos y ofertas promocionales.</translation>
    </message>
    <message id="consent_save">
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message id="manage_consent">
        <source>Data Preferences</source>
        <translation>Preferencias de datos</translation>
    </message>
    <message id="auth_failed">
        <source>Authentication failed</source>
        <translation>Error de autenticación</translation>
    </message>
    <message id="help_support">
        <source>Help &amp; Support</source>
        <translation>Ayuda y soporte</translation>
    </message>
    <message id="my_tickets">
        <source>My Tickets</source>
        <translation>Mis tickets</translation>
    </message>
    <message id="how_can_we_help">
        <source>How can we help?</source>
        <translation>¿En qué podemos ayudarle?</translation>
    </message>
    <message id="help_subtitle">
        <source>Browse our frequently asked questions or create a support ticket.</source>
        <translation>Consulte nuestras preguntas frecuentes o cree un ticket de soporte.</translation>
    </message>
    <message id="still_need_help">
        <source>Still need help?</source>
        <translation>¿Aún necesita ayuda?</translation>
    </message>
    <message id="still_need_help_desc">
        <source>Create a support ticket and our team will get back to you.</source>
        <translation>Cree un ticket de soporte y nuestro equipo se pondrá en contacto con usted.</translation>
    </message>
    <message id="need_more_help">
        <source>Need more help?</source>
        <translation>¿Necesita más ayuda?</translation>
    </message>
    <message id="need_more_help_desc">
        <source>Contact your organization administrator for support.</source>
        <translation>Póngase en contacto con el administrador de su organización para obtener soporte.</translation>
    </message>
    <message id="create_ticket">
        <source>Create Ticket</source>
        <translation>Crear ticket</translation>
    </message>
    <message id="faq_getting_started">
        <source>Getting Started</source>
        <translation>Primeros pasos</translation>
    </message>
    <message id="faq_how_connect_crm">
        <source>How do I connect my CRM?</source>
        <translation>¿Cómo conecto mi CRM?</translation>
    </message>
    <message id="faq_how_connect_crm_answer">
        <source>Go to the admin portal (%1), navigate to CRM Connection, and enter your CRM credentials. We currently support Odoo (Community and Enterprise) and Shopify. More integrations are coming soon.</source>
        <translation>Vaya al portal de administración (%1), abra Conexión CRM e introduzca sus credenciales del CRM. Actualmente admitimos Odoo (Community y Enterprise) y Shopify. Pronto habrá más integraciones.</translation>
    </message>
    <message id="faq_what_crm_supported">
        <source>What CRM systems are supported?</source>
        <translation>¿Qué sistemas CRM se admiten?</translation>
    </message>
    <message id="faq_what_crm_supported_answer">
        <source>We currently support Odoo (Community and Enterprise) and Shopify. More integrations are coming soon.</source>
        <translation>Actualmente admitimos Odoo (Community y Enterprise) y Shopify. Pronto habrá más integraciones.</translation>
    </message>
    <message id="faq_how_invite_team">
        <source>How do I invite team members?</source>
        <translation>¿Cómo invito a miembros del equipo?</translation>
    </message>
    <message id="faq_how_invite_team_answer">
        <source>In the back office (%1), go to Users and click &quot;Invite User&quot;. Enter their email address and they will receive an invitation to join your organization.</source>
        <translation>En el panel de administración (%1), vaya a Usuarios y haga clic en «Invitar usuario». Introduzca la dirección de correo electrónico de la persona y recibirá una invitación para unirse a su organización.</translation>
    </message>
    <message id="faq_crm_connection">
        <source>CRM Connection</source>
        <translation>Conexión CRM</translation>
    </message>
    <message id="faq_odoo_failed">
        <source>My Odoo connection failed - what should I check?</source>
        <translation>Mi conexión con Odoo ha fallado: ¿qué debo comprobar?</translation>
    </message>
    <message id="faq_odoo_failed_answer">
        <source>Verify that: 1) Your Odoo URL is correct and accessible, 2) Your database name matches exactly, 3) Your credentials are valid, 4) API access is enabled in Odoo.</source>
        <translation>Compruebe que: 1) la URL de su Odoo es correcta y accesible, 2) el nombre de la base de datos coincide exactamente, 3) sus credenciales son válidas, 4) el acceso a la API está activado en Odoo.</translation>
    </message>
    <message id="faq_odoo_database">
        <source>How do I find my Odoo database name?</source>
        <translation>¿Cómo encuentro el nombre de mi base de datos de Odoo?</translation>
    </message>
    <message id="faq_odoo_database_answer">
        <source>The database name appears in your Odoo URL after logging in, or you can find it in Settings &gt; Technical &gt; System Parameters.</source>
        <translation>El nombre de la base de datos aparece en la URL de su Odoo tras iniciar sesión, o puede encontrarlo en Ajustes &gt; Técnico &gt; Parámetros del sistema.</translation>
    </message>
    <message id="faq_multiple_crm">
        <source>Can I connect multiple CRMs?</source>
        <translation>¿Puedo conectar varios CRM?</translation>
    </message>
    <message id="faq_multiple_crm_answer">
        <source>Currently, each organization connects to one primary CRM. Contact support if you need multi-CRM connectivity.</source>
        <translation>Actualmente, cada organización se conecta a un único CRM principal. Póngase en contacto con soporte si necesita conectar varios CRM.</translation>
    </message>
    <message id="faq_field_config">
        <source>Field Configuration</source>
        <translation>Configuración de campos</translation>
    </message>
    <message id="faq_reorder_fields">
        <source>How do I reorder product fields?</source>
        <translation>¿Cómo cambio el orden de los campos de producto?</translation>
    </message>
    <message id="faq_reorder_fields_answer">
        <source>In the back office (%1), go to Field Configuration. Drag and drop fields to change their order, or click on a field to edit its visibility and display settings.</source>
        <translation>En el panel de administración (%1), vaya a Configuración de campos. Arrastre y suelte los campos para cambiar su orden, o haga clic en un campo para editar su visibilidad y su configuración de visualización.</translation>
    </message>
    <message id="faq_hide_fields">
        <source>Can I hide fields from the form?</source>
        <translation>¿Puedo ocultar campos del formulario?</translation>
    </message>
    <message id="faq_hide_fields_answer">
        <source>Yes, in Field Configuration you can toggle visibility for each field. Hidden fields will not appear in the desktop app.</source>
        <translation>Sí, en Configuración de campos puede activar o desactivar la visibilidad de cada campo. Los campos ocultos no aparecerán en la aplicación de escritorio.</translation>
    </message>
    <message id="faq_fields_not_showing">
        <source>Why are my CRM fields not showing?</source>
        <translation>¿Por qué no aparecen mis campos del CRM?</translation>
    </message>
    <message id="faq_fields_not_showing_answer">
        <source>Make sure to click &quot;Sync Fields&quot; in the back office after connecting your CRM. This fetches the latest field definitions from your CRM system.</source>
        <translation>Asegúrese de hacer clic en «Sincronizar campos» en el panel de administración después de conectar su CRM. Así se obtienen las definiciones de campos más recientes de su sistema CRM.</translation>
    </message>
    <message id="faq_billing">
        <source>Billing &amp; Subscription</source>
        <translation>Facturación y suscripción</translation>
    </message>
    <message id="faq_per_seat_pricing">
        <source>How does per-seat pricing work?</source>
        <translation>¿Cómo funciona el precio por usuario?</translation>
    </message>
    <message id="faq_per_seat_pricing_answer">
        <source>You are charged based on the number of active users in your organization. Adding a new user increases your monthly bill; removing users decreases it.</source>
        <translation>Se le cobra según el número de usuarios activos de su organización. Añadir un usuario aumenta su factura mensual; eliminar usuarios la reduce.</translation>
    </message>
    <message id="faq_add_users">
        <source>How do I add more users?</source>
        <translation>¿Cómo añado más usuarios?</translation>
    </message>
    <message id="faq_add_users_answer">
        <source>Invite users through the back office (%1). Your subscription will automatically adjust to include the new seats.</source>
        <translation>Invite a usuarios desde el panel de administración (%1). Su suscripción se ajustará automáticamente para incluir las nuevas licencias.</translation>
    </message>
    <message id="faq_cancel_subscription">
        <source>How do I cancel my subscription?</source>
        <translation>¿Cómo cancelo mi suscripción?</translation>
    </message>
    <message id="faq_cancel_subscription_answer">
        <source>Go to Settings in the back office (%1) and click &quot;Cancel Subscription&quot;. Your access will continue until the end of the current billing period.</source>
        <translation>Vaya a Ajustes en el panel de administración (%1) y haga clic en «Cancelar suscripción». Su acceso se mantendrá hasta el final del periodo de facturación actual.</translation>
    </message>
    <message id="faq_account">
        <source>Account Management</source>
        <translation>Gestión de la cuenta</translation>
    </message>
    <message id="faq_change_password">
        <source>How do I change my password?</source>
        <translation>¿Cómo cambio mi contraseña?</translation>
    </message>
    <message id="faq_change_password_answer">
        <source>Go to Settings in the back office (%1) and select &quot;Change Password&quot;. You will need to enter your current password to set a new one.</source>
        <translation>Vaya a Ajustes en el panel de administración (%1) y seleccione «Cambiar contraseña». Deberá introducir su contraseña actual para establecer una nueva.</translation>
    </message>
    <message id="faq_update_company">
        <source>How do I update my company name?</source>
        <translation>¿Cómo actualizo el nombre de mi empresa?</translation>
    </message>
    <message id="faq_update_company_answer">
        <source>In Settings, you can edit your organization display name. This change will be reflected across all team members.</source>
        <translation>En Ajustes puede editar el nombre visible de su organización. El cambio se aplicará a todos los miembros del equipo.</translation>
    </message>
    <message id="faq_delete_account">
        <source>How do I delete my account?</source>
        <translation>¿Cómo elimino mi cuenta?</translation>
    </message>
    <message id="faq_delete_account_answer">
        <source>Contact support to request account deletion. For regular users, this removes only your personal account from the organization. If you are an admin and want to delete the entire organization, please specify that in your request.</source>
        <translation>Póngase en contacto con soporte para solicitar la eliminación de la cuenta. Para los usuarios normales, solo se elimina su cuenta personal de la organización. Si es administrador y desea eliminar toda la organización, indíquelo en su solicitud.</translation>
    </message>
    <message id="my_support_tickets">
        <source>My Support Tickets</source>
        <translation>Mis tickets de soporte</translation>
    </message>
    <message id="new_ticket">
        <source>New Ticket</source>
        <translation>Nuevo ticket</translation>
    </message>
    <message id="filter">
        <source>Filter:</source>
        <translation>Filtro:</translation>
    </message>
    <message id="filter_all">
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message id="filter_open">
        <source>Open</source>
        <translation>Abiertos</translation>
    </message>
    <message id="filter_in_progress">
        <source>In Progress</source>
        <translation>En curso</translation>
    </message>
    <message id="filter_awaiting_reply">
        <source>Awaiting Reply</source>
        <translation>Esperando respuesta</translation>
    </message>
    <message id="filter_resolved">
        <source>Resolved</source>
        <translation>Resueltos</translation>
    </message>
    <message id="no_tickets_filter">
        <source>No tickets match this filter</source>
        <translation>Ningún ticket coincide con este filtro</translation>
    </message>
    <message id="no_tickets_yet">
        <source>No support tickets yet</source>
        <translation>Aún no hay tickets de soporte</translation>
    </message>
    <message id="no_tickets_desc">
        <source>Create a ticket when you need help</source>
        <translation>Cree un ticket cuando necesite ayuda</translation>
    </message>
    <message id="retry">
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message id="reply_needed">
        <source>Reply needed</source>
        <translation>Respuesta necesaria</translation>
    </message>
    <message id="failed_load_tickets">
        <source>Failed to load tickets</source>
        <translation>No se pudieron cargar los tickets</translation>
    </message>
    <message id="ticket_number">
        <source>Ticket #</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation>Ticket #</translation>
    </message>
    <message id="ticket_details">
        <source>Ticket Details</source>
        <translation>Detalles del ticket</translation>
    </message>
    <message id="created">
        <source>Created</source>
        <translation>Creado</translation>
    </message>
    <message id="support_label">
        <source>Support</source>
        <translation>Soporte</translation>
    </message>
    <message id="you_label">
        <source>You</source>
        <translation>Usted</translation>
    </message>
    <message id="type_reply">
        <source>Type your reply...</source>
        <translation>Escriba su respuesta...</translation>
    </message>
    <message id="send">
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message id="sending">
        <source>Sending...</source>
        <translation>Enviando...</translation>
    </message>
    <message id="ticket_closed_message">
        <source>This ticket is closed and cannot receive replies</source>
        <translation>Este ticket está cerrado y no admite respuestas</translation>
    </message>
    <message id="reply_sent">
        <source>Reply sent successfully</source>
        <translation>Respuesta enviada correctamente</translation>
    </message>
    <message id="failed_send_reply">
        <source>Failed to send reply</source>
        <translation>No se pudo enviar la respuesta</translation>
    </message>
    <message id="ticket_not_found">
        <source>Ticket not found</source>
        <translation>Ticket no encontrado</translation>
    </message>
    <message id="failed_load_ticket">
        <source>Failed to load ticket</source>
        <translation>No se pudo cargar el ticket</translation>
    </message>
    <message id="today_at">
        <source>Today at</source>
        <translation>Hoy a las</translation>
    </message>
    <message id="yesterday_at">
        <source>Yesterday at</source>
        <translation>Ayer a las</translation>
    </message>
    <message id="create_support_ticket">
        <source>Create Support Ticket</source>
        <translation>Crear ticket de soporte</translation>
    </message>
    <message id="category">
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message id="subject">
        <source>Subject</source>
        <translation>Asunto</translation>
    </message>
    <message id="subject_hint">
        <source>Brief summary of your issue</source>
        <translation>Breve resumen de su problema</translation>
    </message>
    <message id="subject_required">
        <source>Please enter a subject</source>
        <translation>Introduzca un asunto</translation>
    </message>
    <message id="subject_min_length">
        <source>Subject must be at least 5 characters</source>
        <translation>El asunto debe tener al menos 5 caracteres</translation>
    </message>
    <message id="subject_max_length">
        <source>Subject must be %1 characters or less</source>
        <translation>El asunto debe tener %1 caracteres como máximo</translation>
    </message>
    <message id="message">
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message id="message_hint">
        <source>Describe your issue in detail...</source>
        <translation>Describa su problema en detalle...</translation>
    </message>
    <message id="message_required">
        <source>Please enter a message</source>
        <translation>Introduzca un mensaje</translation>
    </message>
    <message id="message_min_length">
        <source>Message must be at least 20 characters</source>
        <translation>El mensaje debe tener al menos 20 caracteres</translation>
    </message>
    <message id="ticket_created">
        <source>Support ticket created successfully</source>
        <translation>Ticket de soporte creado correctamente</translation>
    </message>
    <message id="ticket_create_failed">
        <source>Failed to create ticket. Please try again.</source>
        <translation>No se pudo crear el ticket. Inténtelo de nuevo.</translation>
    </message>
    <message id="confirm_password">
        <source>Confirm Password</source>
        <translation>Confirmar contraseña</translation>
    </message>
    <message id="please_confirm_password">
        <source>Please confirm your password</source>
        <translation>Confirme su contraseña</translation>
    </message>
    <message id="passwords_do_not_match">
        <source>Passwords do not match</source>
        <translation>Las contraseñas no coinciden</translation>
    </message>
    <message id="email_already_registered">
        <source>This email is already registered.</source>
        <translation>Este correo electrónico ya está registrado.</translation>
    </message>
    <message id="email_or_password_incorrect">
        <source>Email or password incorrect.</source>
        <translation>Correo electrónico o contraseña incorrectos.</translation>
    </message>
    <message id="create_account">
        <source>Create Account</source>
        <translation>Crear cuenta</translation>
    </message>
    <message id="password_min_12_chars">
        <source>Password must be at least 12 characters long</source>
        <translation>La contraseña debe tener al menos 12 caracteres</translation>
    </message>
    <message id="password_too_common">
        <source>This password is too common. Please choose a more unique password.</source>
        <translation>Esta contraseña es demasiado común. Elija una contraseña más original.</translation>
    </message>
    <message id="password_repeating_chars">
        <source>Password cannot have more than 2 identical characters in a row</source>
        <translation>La contraseña no puede tener más de 2 caracteres idénticos seguidos</translation>
    </message>
    <message id="password_sequential_numbers">
        <source>Password cannot have more than 3 sequential numbers</source>
        <translation>La contraseña no puede tener más de 3 números consecutivos</translation>
    </message>
    <message id="two_factor_title">
        <source>Two-Factor Authentication</source>
        <translation>Autenticación en dos pasos</translation>
    </message>
    <message id="two_factor_enter_code">
        <source>Verification Code</source>
        <translation>Código de verificación</translation>
    </message>
    <message id="two_factor_enter_authenticator">
        <source>Enter the code from your authenticator app</source>
        <translation>Introduzca el código de su aplicación de autenticación</translation>
    </message>
    <message id="two_factor_code_sent">
        <source>A verification code has been sent to your email</source>
        <translation>Se ha enviado un código de verificación a su correo electrónico</translation>
    </message>
    <message id="two_factor_verify">
        <source>Verify</source>
        <translation>Verificar</translation>
    </message>
    <message id="two_factor_invalid_code">
        <source>Invalid verification code. Please try again.</source>
        <translation>Código de verificación no válido. Inténtelo de nuevo.</translation>
    </message>
    <message id="two_factor_back_to_login">
        <source>Back to Login</source>
        <translation>Volver al inicio de sesión</translation>
    </message>
    <message id="general_info">
        <source>General Information</source>
        <translation type="vanished">Información general</translation>
    </message>
    <message id="attributes">
        <source>Attributes</source>
        <translation type="vanished">Atributos</translation>
    </message>
    <message id="optional">
        <source>Optional</source>
        <translation type="vanished">Opcional</translation>
    </message>
    <message id="no_optional_fields">
        <source>No optional fields</source>
        <translation type="vanished">No hay campos opcionales</translation>
    </message>
    <message id="login">
        <source>Login</source>
        <translation type="vanished">Iniciar sesión</translation>
    </message>
    <message id="sign_in_with_email">
        <source>Sign in with Email</source>
        <translation type="vanished">Iniciar sesión con correo electrónico</translation>
    </message>
    <message id="back_to_oauth">
        <source>Back to OAuth</source>
        <translation type="vanished">Volver a OAuth</translation>
    </message>
    <message id="password_min_length">
        <source>Password must be at least 8 characters</source>
        <translation type="vanished">La contraseña debe tener al menos 8 caracteres</translation>
    </message>
    <message id="no_oauth_providers">
        <source>No OAuth providers configured</source>
        <translation type="vanished">No hay proveedores OAuth configurados</translation>
    </message>
    <message id="use_email_password">
        <source>Please use email/password authentication</source>
        <translation type="vanished">Utilice la autenticación con correo electrónico y contraseña</translation>
    </message>
    <message id="products">
        <source>Products</source>
        <translation type="vanished">Productos</translation>
    </message>
    <message id="search_products">
        <source>Search products...</source>
        <translation type="vanished">Buscar productos...</translation>
    </message>
    <message id="create_product">
        <source>Create Product</source>
        <translation type="vanished">Crear producto</translation>
    </message>
    <message id="update_product">
        <source>Update Product</source>
        <translation type="vanished">Actualizar producto</translation>
    </message>
    <message id="delete_product">
        <source>Delete Product</source>
        <translation type="vanished">Eliminar producto</translation>
    </message>
    <message id="product_name">
        <source>Product Name</source>
        <translation type="vanished">Nombre del producto</translation>
    </message>
    <message id="product_category">
        <source>Product Category</source>
        <translation type="vanished">Categoría del producto</translation>
    </message>
    <message id="sales_price">
        <source>Sales Price</source>
        <translation type="vanished">Precio de venta</translation>
    </message>
    <message id="product_type">
        <source>Product Type</source>
        <translation type="vanished">Tipo de producto</translation>
    </message>
    <message id="brand">
        <source>Brand</source>
        <translation type="vanished">Marca</translation>
    </message>
    <message id="modify">
        <source>Modify</source>
        <translation type="vanished">Modificar</translation>
    </message>
    <message id="ai_setup_in_progress">
        <source>AI setup in progress</source>
        <translation type="vanished">Configuración de IA en curso</translation>
    </message>
    <message id="fetching_product_data">
        <source>Fetching product data...</source>
        <translation type="vanished">Obteniendo datos del producto...</translation>
    </message>
    <message id="product_data_found">
        <source>Product data found</source>
        <translation type="vanished">Datos del producto encontrados</translation>
    </message>
    <message id="save">
        <source>Save</source>
        <translation type="vanished">Guardar</translation>
    </message>
    <message id="confirm">
        <source>Confirm</source>
        <translation type="vanished">Confirmar</translation>
    </message>
    <message id="edit">
        <source>Edit</source>
        <translation type="vanished">Editar</translation>
    </message>
    <message id="add">
        <source>Add</source>
        <translation type="vanished">Añadir</translation>
    </message>
    <message id="clear">
        <source>Clear</source>
        <translation type="vanished">Borrar</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation type="vanished">Buscar</translation>
    </message>
    <message id="error">
        <source>Error</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation type="vanished">Error</translation>
    </message>
    <message id="success">
        <source>Success</source>
        <translation type="vanished">Éxito</translation>
    </message>
    <message id="loading">
        <source>Loading...</source>
        <translation type="vanished">Cargando...</translation>
    </message>
    <message id="english">
        <source>English</source>
        <translation type="vanished">Inglés</translation>
    </message>
    <message id="french">
        <source>French</source>
        <translation type="vanished">Francés</translation>
    </message>
    <message id="german">
        <source>German</source>
        <translation type="vanished">Alemán</translation>
    </message>
    <message id="spanish">
        <source>Spanish</source>
        <translation type="vanished">Español</translation>
    </message>
    <message id="polish">
        <source>Polish</source>
        <translation type="vanished">Polaco</translation>
    </message>
    <message id="tutorial_clipboard_monitoring_title">
        <source>Clipboard Monitoring</source>
        <translation type="vanished">Supervisión del portapapeles</translation>
    </message>
    <message id="tutorial_clipboard_monitoring_desc">
        <source>Pause or resume clipboard monitoring. When active, copied text and images appear automatically in the panels.</source>
        <translation type="vanished">Pause o reanude la supervisión del portapapeles. Cuando está activa, los textos e imágenes copiados aparecen automáticamente en los paneles.</translation>
    </message>
    <message id="sign_in_with_provider">
        <source>Sign in with %1</source>
        <translation type="vanished">Iniciar sesión con %1</translation>
    </message>
    <message id="register_mode">
        <source>Register</source>
        <translation type="vanished">Registrarse</translation>
    </message>
    <message id="sign_in_mode">
        <source>Sign In</source>
        <translation type="vanished">Iniciar sesión</translation>
    </message>
    <message id="password_requirements">
        <source>Password must be at least 12 characters. No more than 2 identical characters in a row. No more than 3 sequential numbers.</source>
        <translation type="vanished">La contraseña debe tener al menos 12 caracteres. No más de 2 caracteres idénticos seguidos. No más de 3 números consecutivos.</translation>
    </message>
    <message id="product_fallback_name">
        <source>Product</source>
        <translation>Producto</translation>
    </message>
    <message id="save_success_title">
        <source>Success</source>
        <translation>Éxito</translation>
    </message>
    <message id="product_saved_successfully">
        <source>Product saved successfully</source>
        <translation>Producto creado correctamente</translation>
    </message>
    <message id="error_saving_product">
        <source>Error saving product %1</source>
        <translation>Error al crear el producto %1</translation>
    </message>
    <message id="product_number">
        <source>Product %1</source>
        <translation>Producto %1</translation>
    </message>
    <message id="all_products_saved_successfully" numerus="yes">
        <source>All %n product(s) saved successfully!</source>
        <translation>
            <numerusform>%n producto creado correctamente.</numerusform>
            <numerusform>Los %n productos se han creado correctamente.</numerusform>
        </translation>
    </message>
    <message id="products_saved_successfully" numerus="yes">
        <source>%n product(s) saved successfully.</source>
        <translation>
            <numerusform>%n producto creado correctamente.</numerusform>
            <numerusform>%n productos creados correctamente.</numerusform>
        </translation>
    </message>
    <message id="save_partial_title">
        <source>Partial Success</source>
        <translation>Éxito parcial</translation>
    </message>
    <message id="products_failed" numerus="yes">
        <source>%n failed:</source>
        <translation>
            <numerusform>%n con error:</numerusform>
            <numerusform>%n con error:</numerusform>
        </translation>
    </message>
    <message id="failed_products_remain">
        <source>Failed products remain in the list.</source>
        <translation>Los productos no creados siguen en la lista.</translation>
    </message>
    <message id="save_error_title">
        <source>Error</source>
        <translatorcomment>Same as English on purpose.</translatorcomment>
        <translation>Error</translation>
    </message>
    <message id="products_failed_to_save" numerus="yes">
        <source>Failed to save %n product(s):</source>
        <translation>
            <numerusform>No se pudo crear %n producto:</numerusform>
            <numerusform>No se pudieron crear %n productos:</numerusform>
        </translation>
    </message>
    <message id="and_n_more" numerus="yes">
        <source>...and %n more</source>
        <translation>
            <numerusform>...y %n más</numerusform>
            <numerusform>...y %n más</numerusform>
        </translation>
    </message>
    <message id="ticket_status_open">
        <source>Open</source>
        <translation>Abierto</translation>
    </message>
    <message id="ticket_status_in_progress">
        <source>In Progress</source>
        <translation>En curso</translation>
    </message>
    <message id="ticket_status_awaiting_reply">
        <source>Awaiting Reply</source>
        <translation>Esperando respuesta</translation>
    </message>
    <message id="ticket_status_resolved">
        <source>Resolved</source>
        <translation>Resuelto</translation>
    </message>
    <message id="ticket_status_closed">
        <source>Closed</source>
        <translation>Cerrado</translation>
    </message>
    <message id="ticket_category_general">
        <source>General Question</source>
        <translation>Pregunta general</translation>
    </message>
    <message id="ticket_category_technical">
        <source>Technical Issue</source>
        <translation>Problema técnico</translation>
    </message>
    <message id="ticket_category_billing">
        <source>Billing</source>
        <translation>Facturación</translation>
    </message>
    <message id="ticket_category_feature_request">
        <source>Feature Request</source>
        <translation>Solicitud de función</translation>
    </message>
    <message id="ticket_category_bug_report">
        <source>Bug Report</source>
        <translation>Informe de error</translation>
    </message>
    <message id="ticket_priority_low">
        <source>Low</source>
        <translation>Baja</translation>
    </message>
    <message id="ticket_priority_medium">
        <source>Medium</source>
        <translation>Media</translation>
    </message>
    <message id="ticket_priority_high">
        <source>High</source>
        <translation>Alta</translation>
    </message>
    <message id="ticket_age_minutes" numerus="yes">
        <source>%nm ago</source>
        <translation>
            <numerusform>hace %n min</numerusform>
            <numerusform>hace %n min</numerusform>
        </translation>
    </message>
    <message id="ticket_age_hours" numerus="yes">
        <source>%nh ago</source>
        <translation>
            <numerusform>hace %n h</numerusform>
            <numerusform>hace %n h</numerusform>
        </translation>
    </message>
    <message id="ticket_age_yesterday">
        <source>Yesterday</source>
        <translation>Ayer</translation>
    </message>
    <message id="ticket_age_days" numerus="yes">
        <source>%nd ago</source>
        <translation>
            <numerusform>hace %n día</numerusform>
            <numerusform>hace %n días</numerusform>
        </translation>
    </message>
    <message id="theme_name_ocean">
        <source>Ocean</source>
        <translation>Océano</translation>
    </message>
    <message id="theme_name_sage">
        <source>Sage</source>
        <translation>Salvia</translation>
    </message>
    <message id="theme_name_mocha">
        <source>Mocha</source>
        <translation>Moca</translation>
    </message>
    <message id="theme_name_slate">
        <source>Slate</source>
        <translation>Pizarra</translation>
    </message>
    <message id="theme_name_rose">
        <source>Rose</source>
        <translation>Rosa</translation>
    </message>
    <message id="theme_name_amethyst">
        <source>Amethyst</source>
        <translation>Amatista</translation>
    </message>
    <message id="theme_name_midnight">
        <source>Dark Mode</source>
        <translation>Modo oscuro</translation>
    </message>
    <message id="theme_description_ocean">
        <source>Calm cyan tones</source>
        <translation>Tonos cian tranquilos</translation>
    </message>
    <message id="theme_description_sage">
        <source>Soft green tones</source>
        <translation>Tonos verdes suaves</translation>
    </message>
    <message id="theme_description_mocha">
        <source>Warm brown tones</source>
        <translation>Tonos marrones cálidos</translation>
    </message>
    <message id="theme_description_slate">
        <source>Neutral gray tones</source>
        <translation>Tonos grises neutros</translation>
    </message>
    <message id="theme_description_rose">
        <source>Soft pink tones</source>
        <translation>Tonos rosas suaves</translation>
    </message>
    <message id="theme_description_amethyst">
        <source>Rich purple tones</source>
        <translation>Tonos morados intensos</translation>
    </message>
    <message id="theme_description_midnight">
        <source>Easy on the eyes</source>
        <translation>Descansa la vista</translation>
    </message>
    <message id="feedback_title">
        <source>Send Feedback</source>
        <translation>Enviar comentarios</translation>
    </message>
    <message id="feedback_send">
        <source>Send Feedback</source>
        <translation>Enviar comentarios</translation>
    </message>
    <message id="feedback_rate_question">
        <source>How would you rate your experience?</source>
        <translation>¿Cómo valoraría su experiencia?</translation>
    </message>
    <message id="feedback_tell_more">
        <source>Tell us more (optional)</source>
        <translation>Cuéntenos más (opcional)</translation>
    </message>
    <message id="feedback_comment_placeholder">
        <source>What do you like? What could be improved?</source>
        <translation>¿Qué le gusta? ¿Qué se podría mejorar?</translation>
    </message>
    <message id="feedback_thanks">
        <source>Thank you for your feedback!</source>
        <translation>¡Gracias por sus comentarios!</translation>
    </message>
    <message id="feedback_failed">
        <source>Failed to submit feedback. Please try again.</source>
        <translation>No se pudieron enviar los comentarios. Inténtelo de nuevo.</translation>
    </message>
    <message id="logout_anyway">
        <source>Log out anyway</source>
        <translation type="vanished">Cerrar sesión de todos modos</translation>
    </message>
    <message id="logout_unsaved_work_title">
        <source>Unsaved Work</source>
        <translation type="vanished">Trabajo sin guardar</translation>
    </message>
    <message id="logout_unsaved_products_title">
        <source>Unsaved Products</source>
        <translation type="vanished">Productos sin crear</translation>
    </message>
    <message id="logout_unsaved_work_message">
        <source>You began to fill in the product. Are you sure you want to disconnect? You will lose your work.</source>
        <translation type="vanished">Ha empezado a rellenar el producto. ¿Seguro que quiere cerrar la sesión? Perderá su trabajo.</translation>
    </message>
    <message id="logout_unsaved_products_message" numerus="yes">
        <source>You have %n unsaved product(s). They will be lost if you log out.</source>
        <translation type="vanished">
            <numerusform>Tiene %n producto sin crear. Se perderá si cierra la sesión.</numerusform>
            <numerusform>Tiene %n productos sin crear. Se perderán si cierra la sesión.</numerusform>
        </translation>
    </message>
    <message id="loading_app">
        <source>Loading Marbleweft...</source>
        <translation>Cargando Marbleweft...</translation>
    </message>
    <message id="remove_product">
        <source>Remove product</source>
        <translation>Quitar el producto</translation>
    </message>
    <message id="attributes_header">
        <source>Attributes</source>
        <translation>Atributos</translation>
    </message>
    <message id="search_choices">
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message id="unknown_error">
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
    <message id="user_fallback_name">
        <source>User</source>
        <translation>Usuario</translation>
    </message>
    <message id="about_title">
        <source>About Marbleweft</source>
        <translation>Acerca de Marbleweft</translation>
    </message>
    <message id="about_rights">
        <source>© Marbleweft. All rights reserved.</source>
        <translation>© Marbleweft. Todos los derechos reservados.</translation>
    </message>
    <message id="error_unexpected">
        <source>An unexpected error occurred. Please try again.</source>
        <translation>Se ha producido un error inesperado. Inténtelo de nuevo.</translation>
    </message>
    <message id="error_invalid_request">
        <source>Invalid request. Please check your input.</source>
        <translation>Solicitud no válida. Revise los datos introducidos.</translation>
    </message>
    <message id="error_invalid_credentials">
        <source>Invalid email or password. Please try again.</source>
        <translation>Correo electrónico o contraseña no válidos. Inténtelo de nuevo.</translation>
    </message>
    <message id="error_access_denied">
        <source>Access denied. You don&apos;t have permission.</source>
        <translation>Acceso denegado. No tiene permiso.</translation>
    </message>
    <message id="error_service_not_found">
        <source>Service not found. Please try again later.</source>
        <translation>Servicio no encontrado. Inténtelo más tarde.</translation>
    </message>
    <message id="error_email_registered">
        <source>This email is already registered.</source>
        <translation>Este correo electrónico ya está registrado.</translation>
    </message>
    <message id="error_check_input">
        <source>Please check your input and try again.</source>
        <translation>Revise los datos introducidos e inténtelo de nuevo.</translation>
    </message>
    <message id="error_too_many_attempts">
        <source>Too many attempts. Please wait a moment.</source>
        <translation>Demasiados intentos. Espere un momento.</translation>
    </message>
    <message id="error_connection_timed_out">
        <source>Connection timed out. Please check your internet.</source>
        <translation>Se agotó el tiempo de conexión. Compruebe su conexión a internet.</translation>
    </message>
    <message id="error_certificate">
        <source>Security certificate error.</source>
        <translation>Error del certificado de seguridad.</translation>
    </message>
    <message id="error_invalid_response">
        <source>Invalid response from server.</source>
        <translation>Respuesta del servidor no válida.</translation>
    </message>
    <message id="error_request_cancelled">
        <source>Request was cancelled.</source>
        <translation>La solicitud se canceló.</translation>
    </message>
    <message id="error_unable_to_connect">
        <source>Unable to connect. Please check your internet.</source>
        <translation>No se puede conectar. Compruebe su conexión a internet.</translation>
    </message>
    <message id="error_connection">
        <source>Connection error. Please try again.</source>
        <translation>Error de conexión. Inténtelo de nuevo.</translation>
    </message>
    <message id="error_server">
        <source>Server error. Please try again later.</source>
        <translation>Error del servidor. Inténtelo más tarde.</translation>
    </message>
    <message id="search_help">
        <source>Search the questions</source>
        <translation>Buscar en las preguntas</translation>
    </message>
    <message id="no_faq_matches">
        <source>No question matches your search.</source>
        <translation>Ninguna pregunta coincide con su búsqueda.</translation>
    </message>
    <message id="invitation_code">
        <source>Invitation code</source>
        <translation>Código de invitación</translation>
    </message>
    <message id="invitation_code_required">
        <source>Please enter your invitation code</source>
        <translation>Introduzca su código de invitación</translation>
    </message>
    <message id="products_restored_one">
        <source>%1 product restored</source>
        <translation type="vanished">%1 producto restaurado</translation>
    </message>
    <message id="products_restored_few">
        <source>%1 products restored</source>
        <translation type="vanished">%1 productos restaurados</translation>
    </message>
    <message id="products_restored_many">
        <source>%1 products restored</source>
        <translation type="vanished">%1 productos restaurados</translation>
    </message>
    <message id="products_restored_other">
        <source>%1 products restored</source>
        <translation type="vanished">%1 productos restaurados</translation>
    </message>
    <message id="session_stopped_saving_title">
        <source>Saving interrupted</source>
        <translation>Guardado interrumpido</translation>
    </message>
    <message id="saved_before_session_expired_one">
        <source>%1 product was created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation type="vanished">Se creó %1 producto antes de que caducara la sesión. Los demás productos se conservan para su próximo inicio de sesión.</translation>
    </message>
    <message id="saved_before_session_expired_few">
        <source>%1 products were created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation type="vanished">Se crearon %1 productos antes de que caducara la sesión. Los demás productos se conservan para su próximo inicio de sesión.</translation>
    </message>
    <message id="saved_before_session_expired_many">
        <source>%1 products were created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation type="vanished">Se crearon %1 productos antes de que caducara la sesión. Los demás productos se conservan para su próximo inicio de sesión.</translation>
    </message>
    <message id="saved_before_session_expired_other">
        <source>%1 products were created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation type="vanished">Se crearon %1 productos antes de que caducara la sesión. Los demás productos se conservan para su próximo inicio de sesión.</translation>
    </message>
    <message id="logout_kept_title">
        <source>Log out?</source>
        <translation>¿Cerrar sesión?</translation>
    </message>
    <message id="logout_kept_message_one">
        <source>%1 product not yet created stays in your list and waits for your next sign-in.</source>
        <translation type="vanished">%1 producto aún no creado se queda en su lista y espera a su próximo inicio de sesión.</translation>
    </message>
    <message id="logout_kept_message_few">
        <source>%1 products not yet created stay in your list and wait for your next sign-in.</source>
        <translation type="vanished">%1 productos aún no creados se quedan en su lista y esperan a su próximo inicio de sesión.</translation>
    </message>
    <message id="logout_kept_message_many">
        <source>%1 products not yet created stay in your list and wait for your next sign-in.</source>
        <translation type="vanished">%1 productos aún no creados se quedan en su lista y esperan a su próximo inicio de sesión.</translation>
    </message>
    <message id="logout_kept_message_other">
        <source>%1 products not yet created stay in your list and wait for your next sign-in.</source>
        <translation type="vanished">%1 productos aún no creados se quedan en su lista y esperan a su próximo inicio de sesión.</translation>
    </message>
    <message id="fetch_waiting">
        <source>Waiting to be read</source>
        <translation>En espera de lectura</translation>
    </message>
    <message id="fetch_reading">
        <source>Reading the page…</source>
        <translation>Leyendo la página…</translation>
    </message>
    <message id="fetch_cancelled">
        <source>Reading cancelled</source>
        <translation>Lectura cancelada</translation>
    </message>
    <message id="fetch_read_rule_based">
        <source>Read (rule-based)</source>
        <translation>Leído (por reglas)</translation>
    </message>
    <message id="fetch_read_ai">
        <source>Read by AI (%1)</source>
        <translation>Leído por la IA (%1)</translation>
    </message>
    <message id="fetch_no_product_data">
        <source>No product data on this page.</source>
        <translation>No hay datos de producto en esta página.</translation>
    </message>
    <message id="fetch_timed_out">
        <source>The site did not respond within %1 seconds.</source>
        <translation>El sitio no respondió en %1 segundos.</translation>
    </message>
    <message id="fetch_http_error">
        <source>The site answered with an error (%1).</source>
        <translation>El sitio respondió con un error (%1).</translation>
    </message>
    <message id="fetch_unreachable">
        <source>The address could not be reached.</source>
        <translation>No se pudo acceder a la dirección.</translation>
    </message>
    <message id="cancel_fetch">
        <source>Cancel reading</source>
        <translation>Cancelar la lectura</translation>
    </message>
    <message id="fetch_all">
        <source>Fetch all</source>
        <translation>Leer todas</translation>
    </message>
    <message id="fetch_all_tooltip">
        <source>Read every copied page address not read yet</source>
        <translation>Leer todas las direcciones de página copiadas aún no leídas</translation>
    </message>
    <message id="address_being_read">
        <source>This page is being read</source>
        <translation>Esta página se está leyendo</translation>
    </message>
    <message id="products_restored" numerus="yes">
        <source>%n product(s) restored</source>
        <translation>
            <numerusform>%n producto restaurado</numerusform>
            <numerusform>%n productos restaurados</numerusform>
        </translation>
    </message>
    <message id="saved_before_session_expired" numerus="yes">
        <source>%n product(s) were created before the session expired. The remaining products are kept for your next sign-in.</source>
        <translation>
            <numerusform>Se creó %n producto antes de que caducara la sesión. Los demás productos se conservan para su próximo inicio de sesión.</numerusform>
            <numerusform>Se crearon %n productos antes de que caducara la sesión. Los demás productos se conservan para su próximo inicio de sesión.</numerusform>
        </translation>
    </message>
    <message id="logout_kept_message" numerus="yes">
        <source>%n product(s) not yet created stay in your list and wait for your next sign-in.</source>
        <translation>
            <numerusform>%n producto aún no creado se queda en su lista y espera a su próximo inicio de sesión.</numerusform>
            <numerusform>%n productos aún no creados se quedan en su lista y esperan a su próximo inicio de sesión.</numerusform>
        </translation>
    </message>
    <message id="odoo_use_api_key">
        <source>Use an API key</source>
        <translation>Usar una clave API</translation>
    </message>
    <message id="odoo_api_key_label">
        <source>API key</source>
        <translation>Clave API</translation>
    </message>
    <message id="odoo_api_key_hint">
        <source>Create one in Odoo under Preferences › Account Security › New API Key.</source>
        <translation>Créela en Odoo en Preferencias › Seguridad de la cuenta › Nueva clave API.</translation>
    </message>
    <message id="woocommerce_store_address">
        <source>Store address</source>
        <translation>Dirección de la tienda</translation>
    </message>
    <message id="woocommerce_consumer_key">
        <source>Consumer key</source>
        <translation>Clave de cliente</translation>
    </message>
    <message id="woocommerce_consumer_secret">
        <source>Consumer secret</source>
        <translation>Secreto de cliente</translation>
    </message>
    <message id="woocommerce_key_hint">
        <source>Create a key in WooCommerce › Settings › Advanced › REST API with Read/Write permissions.</source>
        <translation>Cree una clave en WooCommerce › Ajustes › Avanzado › API REST con permisos de lectura/escritura.</translation>
    </message>
    <message id="woocommerce_app_user">
        <source>WordPress user</source>
        <translation>Usuario de WordPress</translation>
    </message>
    <message id="woocommerce_app_password">
        <source>Application password</source>
        <translation>Contraseña de aplicación</translation>
    </message>
    <message id="woocommerce_app_password_hint">
        <source>Pictures held as data are uploaded with a WordPress application password (Users › Profile › Application Passwords); without one they are left out.</source>
        <translation>Las imágenes guardadas como datos se suben con una contraseña de aplicación de WordPress (Usuarios › Perfil › Contraseñas de aplicación); sin ella se omiten.</translation>
    </message>
    <message id="odoo_api_key_required">
        <source>Please enter your API key</source>
        <translation>Introduzca su clave API</translation>
    </message>
    <message id="woocommerce_store_address_required">
        <source>Please enter the store&apos;s address</source>
        <translation>Introduzca la dirección de la tienda</translation>
    </message>
    <message id="woocommerce_consumer_key_required">
        <source>Please enter the consumer key</source>
        <translation>Introduzca la clave de cliente</translation>
    </message>
    <message id="woocommerce_consumer_secret_required">
        <source>Please enter the consumer secret</source>
        <translation>Introduzca el secreto de cliente</translation>
    </message>
    <message id="woocommerce_pictures_not_uploaded" numerus="yes">
        <source>%n picture(s) could not be uploaded to WordPress and were left out.</source>
        <translation>
            <numerusform>%n imagen no se pudo subir a WordPress y se omitió.</numerusform>
            <numerusform>%n imágenes no se pudieron subir a WordPress y se omitieron.</numerusform>
        </translation>
    </message>
    <message id="woocommerce_pictures_left_out" numerus="yes">
        <source>%n picture(s) held as data were left out: WooCommerce takes pictures by web address, and uploading them needs a WordPress application password in the connection.</source>
        <translation>
            <numerusform>Se omitió %n imagen guardada como datos: WooCommerce toma las imágenes por dirección web y subirlas requiere una contraseña de aplicación de WordPress en la conexión.</numerusform>
            <numerusform>Se omitieron %n imágenes guardadas como datos: WooCommerce toma las imágenes por dirección web y subirlas requiere una contraseña de aplicación de WordPress en la conexión.</numerusform>
        </translation>
    </message>
    <message id="woocommerce_upload_pictures">
        <source>Upload pictures to WordPress</source>
        <translation>Subir imágenes a WordPress</translation>
    </message>
    <message id="woocommerce_app_user_required">
        <source>Please enter the WordPress user</source>
        <translation>Introduzca el usuario de WordPress</translation>
    </message>
    <message id="woocommerce_app_password_required">
        <source>Please enter the application password</source>
        <translation>Introduzca la contraseña de aplicación</translation>
    </message>
    <message id="learned_value_note">
        <source>Learned from an earlier choice on this shop</source>
        <translation>Aprendido de una elección anterior en esta tienda</translation>
    </message>
    <message id="learned_value_forget">
        <source>Forget</source>
        <translation>Olvidar</translation>
    </message>
    <message id="learned_value_forget_tooltip">
        <source>Read this field on this shop&apos;s pages as before</source>
        <translation>Leer este campo en las páginas de esta tienda como antes</translation>
    </message>
    <message id="variants_summary" numerus="yes">
        <source>%n variants, each one combination of the values above</source>
        <translation>
            <numerusform>%n variante, una combinación de los valores de arriba</numerusform>
            <numerusform>%n variantes, cada una una combinación de los valores de arriba</numerusform>
        </translation>
    </message>
    <message id="variants_own_price" numerus="yes">
        <source>%n with a price of its own</source>
        <translation>
            <numerusform>%n con precio propio</numerusform>
            <numerusform>%n con precio propio</numerusform>
        </translation>
    </message>
    <message id="catalogue_price_source_ruled">
        <source>Source: %1 → %2 by your company&apos;s rules</source>
        <translation>Origen: %1 → %2 según las reglas de su empresa</translation>
    </message>
    <message id="catalogue_price_rate_stale" numerus="yes">
        <source>The %1 rate is %n days old.</source>
        <translation>
            <numerusform>El tipo de %1 tiene %n día.</numerusform>
            <numerusform>El tipo de %1 tiene %n días.</numerusform>
        </translation>
    </message>
    <message id="catalogue_price_no_rate">
        <source>Filled as read (%1): your company&apos;s rules have no rate for %2.</source>
        <translation>Rellenado tal cual (%1): las reglas de su empresa no tienen tipo para %2.</translation>
    </message>
    <message id="catalogue_price_no_currency">
        <source>Filled as read (%1): the page names no currency for your company&apos;s rules.</source>
        <translation>Rellenado tal cual (%1): la página no indica ninguna moneda para las reglas de su empresa.</translation>
    </message>
    <message id="catalogue_price_not_positive">
        <source>Filled as read (%1): your company&apos;s rules price only amounts above zero.</source>
        <translation>Rellenado tal cual (%1): las reglas de su empresa solo se aplican a importes mayores que cero.</translation>
    </message>
    <message id="catalogue_price_too_large">
        <source>Filled as read (%1): too large for your company&apos;s rules.</source>
        <translation>Rellenado tal cual (%1): demasiado alto para las reglas de su empresa.</translation>
    </message>
    <message id="catalogue_duplicate_same_reference">
        <source>Same reference (%1) as “%2”</source>
        <translation>Misma referencia (%1) que «%2»</translation>
    </message>
    <message id="catalogue_duplicate_same_barcode">
        <source>Same barcode (%1) as “%2”</source>
        <translation>Mismo código de barras (%1) que «%2»</translation>
    </message>
    <message id="catalogue_duplicate_same_source">
        <source>Read from the same page as “%1”</source>
        <translation>Leído de la misma página que «%1»</translation>
    </message>
    <message id="catalogue_duplicate_same_name">
        <source>Same name as “%1”</source>
        <translation>Mismo nombre que «%1»</translation>
    </message>
    <message id="catalogue_duplicate_same_handle">
        <source>Same shop address name (%1) as “%2”</source>
        <translation>Mismo nombre de dirección en la tienda (%1) que «%2»</translation>
    </message>
    <message id="catalogue_duplicate_found_title">
        <source>Already in your catalogue</source>
        <translation>Ya está en su catálogo</translation>
    </message>
    <message id="catalogue_duplicate_in_list_title">
        <source>Twice in this list</source>
        <translation>Dos veces en esta lista</translation>
    </message>
    <message id="catalogue_duplicate_in_list">
        <source>Product %1 has the same source address or reference.</source>
        <translation>El producto %1 tiene la misma dirección de origen o referencia.</translation>
    </message>
    <message id="catalogue_duplicate_not_checked">
        <source>Could not check for duplicates</source>
        <translation>No se pudieron buscar duplicados</translation>
    </message>
    <message id="catalogue_duplicate_question">
        <source>“%1” matches a product in your catalogue:
%2

Create it anyway, or skip it?</source>
        <translation>«%1» coincide con un producto de su catálogo:
%2

¿Crearlo de todos modos u omitirlo?</translation>
    </message>
    <message id="catalogue_duplicate_skipped">
        <source>Skipped: “%1” is already in your catalogue.</source>
        <translation>Omitido: «%1» ya está en su catálogo.</translation>
    </message>
    <message id="catalogue_products_skipped" numerus="yes">
        <source>%n products skipped: already in your catalogue.</source>
        <translation>
            <numerusform>%n producto omitido: ya está en su catálogo.</numerusform>
            <numerusform>%n productos omitidos: ya están en su catálogo.</numerusform>
        </translation>
    </message>
    <message id="catalogue_save_all_summary_title">
        <source>Clip All</source>
        <translation>Crear todos</translation>
    </message>
    <message id="catalogue_duplicate_create_anyway">
        <source>Create anyway</source>
        <translation>Crear de todos modos</translation>
    </message>
    <message id="catalogue_duplicate_skip">
        <source>Skip</source>
        <translation>Omitir</translation>
    </message>
    <message id="catalogue_duplicate_open">
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message id="catalogue_duplicate_created_anyway">
        <source>Will be created anyway</source>
        <translation>Se creará de todos modos</translation>
    </message>
    <message id="listing_read_products">
        <source>Read the products of this page</source>
        <translation>Leer los productos de esta página</translation>
    </message>
    <message id="listing_next_page_empty">
        <source>The next page lists no more products.</source>
        <translation>La página siguiente no muestra más productos.</translation>
    </message>
    <message id="listing_no_products">
        <source>This page lists no products. For a single product&apos;s page, use the fetch button.</source>
        <translation>Esta página no muestra productos. Para la página de un solo producto, use el botón de obtener.</translation>
    </message>
    <message id="listing_select_all">
        <source>Select all</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message id="listing_select_none">
        <source>Select none</source>
        <translation>No seleccionar ninguno</translation>
    </message>
    <message id="listing_read_next_page">
        <source>Read the next page</source>
        <translation>Leer la página siguiente</translation>
    </message>
    <message id="listing_dialog_title">
        <source>Products of this page</source>
        <translation>Productos de esta página</translation>
    </message>
    <message id="listing_cancel">
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message id="listing_reading">
        <source>Reading the page…</source>
        <translation>Leyendo la página…</translation>
    </message>
    <message id="listing_reading_next">
        <source>Reading the next page…</source>
        <translation>Leyendo la página siguiente…</translation>
    </message>
    <message id="listing_full">
        <source>A listing gives at most %1 products.</source>
        <translation>Una lista ofrece como máximo %1 productos.</translation>
    </message>
    <message id="listing_chosen_count" numerus="yes">
        <source>%n of %1 products chosen</source>
        <translation>
            <numerusform>%n de %1 productos elegido</numerusform>
            <numerusform>%n de %1 productos elegidos</numerusform>
        </translation>
    </message>
    <message id="listing_queue_chosen" numerus="yes">
        <source>Fetch %n products</source>
        <translation>
            <numerusform>Obtener %n producto</numerusform>
            <numerusform>Obtener %n productos</numerusform>
        </translation>
    </message>
    <message id="listing_queued" numerus="yes">
        <source>%n products queued for reading</source>
        <translation>
            <numerusform>%n producto en cola para leer</numerusform>
            <numerusform>%n productos en cola para leer</numerusform>
        </translation>
    </message>
    <message id="listing_close">
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message id="crmpolish_created_in">
        <source>Created in %1.</source>
        <translation>Creado en %1.</translation>
    </message>
    <message id="crmpolish_open_in">
        <source>Open in %1</source>
        <translation>Abrir en %1</translation>
    </message>
    <message id="crmpolish_odoo_invalid_credentials">
        <source>Invalid username or password.

Please verify your credentials and try again.</source>
        <translation>Nombre de usuario o contraseña no válidos.

Compruebe sus credenciales e inténtelo de nuevo.</translation>
    </message>
    <message id="crmpolish_odoo_connection_failed">
        <source>Failed to connect to Odoo: %1

Please ensure:
1. Your Odoo instance is running and accessible at: %2
2. The database &quot;%3&quot; exists
3. Network connectivity is available</source>
        <translation>No se pudo conectar con Odoo: %1

Compruebe que:
1. Su instancia de Odoo está en marcha y accesible en: %2
2. La base de datos «%3» existe
3. Hay conexión de red</translation>
    </message>
    <message id="crmpolish_odoo_http_failed">
        <source>Connection failed (HTTP %1).

Please check:
1. The Odoo URL is correct: %2
2. The server is running and accessible
3. Network connectivity is available</source>
        <translation>Error de conexión (HTTP %1).

Compruebe que:
1. La dirección de Odoo es correcta: %2
2. El servidor está en marcha y accesible
3. Hay conexión de red</translation>
    </message>
    <message id="crmpolish_odoo_authentication_failed">
        <source>Authentication failed: %1

Please verify:
1. Your username and password are correct
2. The database name is correct: %2
3. Your account is active</source>
        <translation>Error de autenticación: %1

Compruebe que:
1. Su nombre de usuario y contraseña son correctos
2. El nombre de la base de datos es correcto: %2
3. Su cuenta está activa</translation>
    </message>
    <message id="crmpolish_odoo_api_key_refused">
        <source>Odoo refused the login and API key for the database %1</source>
        <translation>Odoo rechazó el usuario y la clave de API para la base de datos %1</translation>
    </message>
    <message id="crmpolish_woocommerce_key_refused">
        <source>WooCommerce refused the consumer key and secret. Please check them and that the key may read and write.</source>
        <translation>WooCommerce rechazó la clave y el secreto de cliente. Compruébelos y que la clave pueda leer y escribir.</translation>
    </message>
    <message id="crmpolish_woocommerce_connection_failed">
        <source>Failed to connect to WooCommerce: %1</source>
        <translation>No se pudo conectar con WooCommerce: %1</translation>
    </message>
    <message id="crmpolish_woocommerce_not_web_address">
        <source>The store address is not a web address (https://…).</source>
        <translation>La dirección de la tienda no es una dirección web (https://…).</translation>
    </message>
    <message id="clipall_products_created_unchecked" numerus="yes">
        <source>%n product(s) could not be checked for duplicates and were created anyway.</source>
        <translation>
            <numerusform>No se pudieron buscar duplicados de %n producto; se creó de todos modos.</numerusform>
            <numerusform>No se pudieron buscar duplicados de %n productos; se crearon de todos modos.</numerusform>
        </translation>
    </message>
    <message id="clipall_created_in_heading">
        <source>Created in %1</source>
        <translation>Creados en %1</translation>
    </message>
    <message id="woocommerce_key_refused">
        <source>WooCommerce refused the REST API key: %1</source>
        <translation>WooCommerce rechazó la clave de la API REST: %1</translation>
    </message>
    <message id="woocommerce_asks_to_wait">
        <source>WooCommerce asks to wait: %1</source>
        <translation>WooCommerce pide esperar: %1</translation>
    </message>
    <message id="woocommerce_store_moved">
        <source>The store moved to %1. Please enter that address instead.</source>
        <translation>La tienda se ha trasladado a %1. Introduzca esa dirección en su lugar.</translation>
    </message>
    <message id="woocommerce_request_refused">
        <source>WooCommerce refused the request: %1</source>
        <translation>WooCommerce rechazó la solicitud: %1</translation>
    </message>
    <message id="woocommerce_store_failed">
        <source>The store reported an error: %1</source>
        <translation>La tienda informó de un error: %1</translation>
    </message>
    <message id="woocommerce_no_reason">
        <source>no reason given (HTTP %1)</source>
        <translation>sin motivo indicado (HTTP %1)</translation>
    </message>
    <message id="woocommerce_invalid_store_address">
        <source>The store address %1 is not a web address (https://…).</source>
        <translation>La dirección de la tienda %1 no es una dirección web (https://…).</translation>
    </message>
    <message id="woocommerce_no_answer">
        <source>The store did not answer: %1</source>
        <translation>La tienda no respondió: %1</translation>
    </message>
    <message id="woocommerce_answer_not_json">
        <source>The store&apos;s answer could not be read: it is not JSON.</source>
        <translation>No se pudo leer la respuesta de la tienda: no es JSON.</translation>
    </message>
    <message id="woocommerce_not_connected">
        <source>Not connected to WooCommerce. Please sign in again.</source>
        <translation>No hay conexión con WooCommerce. Vuelva a iniciar sesión.</translation>
    </message>
    <message id="woocommerce_no_app_password">
        <source>The connection has no WordPress application password for uploading pictures.</source>
        <translation>La conexión no tiene una contraseña de aplicación de WordPress para subir imágenes.</translation>
    </message>
    <message id="woocommerce_upload_needs_https">
        <source>Pictures are uploaded to WordPress over https only.</source>
        <translation>Las imágenes solo se suben a WordPress mediante https.</translation>
    </message>
    <message id="woocommerce_picture_without_id">
        <source>WordPress gave no id for the uploaded picture.</source>
        <translation>WordPress no devolvió ningún identificador para la imagen subida.</translation>
    </message>
    <message id="woocommerce_product_without_id">
        <source>WooCommerce gave no id for the new product.</source>
        <translation>WooCommerce no devolvió ningún identificador para el nuevo producto.</translation>
    </message>
    <message id="woocommerce_category_without_id">
        <source>WooCommerce gave no id for the new category.</source>
        <translation>WooCommerce no devolvió ningún identificador para la nueva categoría.</translation>
    </message>
    <message id="woocommerce_variations_left_out" numerus="yes">
        <source>WooCommerce refused %n variation(s), which were left out: %1</source>
        <translation>
            <numerusform>WooCommerce rechazó %n variante, que se omitió: %1</numerusform>
            <numerusform>WooCommerce rechazó %n variantes, que se omitieron: %1</numerusform>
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
