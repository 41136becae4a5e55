<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Hand-kept: context = bundle, source = key. Do not run lupdate over it. -->
<TS version="2.1" language="tr_TR">
<context>
    <name>alerts</name>
    <message>
        <source>2X</source>
        <translation>Çift puan!</translation>
    </message>
    <message>
        <source>3X</source>
        <translation>Üç kat puan!</translation>
    </message>
    <message>
        <source>4X</source>
        <translation>Dört kat puan!</translation>
    </message>
    <message>
        <source>ALERT_EMPTY_REPORT</source>
        <translation>Rapor boş. Uyumsuz olanı işaretleyin ya da bir not yazın.</translation>
    </message>
    <message>
        <source>ALERT_THANK_REPORT</source>
        <translation>Teşekkürler! Bildiriminiz gönderildi.</translation>
    </message>
    <message>
        <source>ACCOUNT_NOT_SAVED</source>
        <translation>Hesabınız bu cihaza kaydedilemedi. Lütfen yeniden deneyin.</translation>
    </message>
    <message>
        <source>BACKEND_NO_CONNECTION</source>
        <translation>Sunucuya ulaşılamıyor. Lütfen bağlantınızı kontrol edip yeniden deneyin.</translation>
    </message>
    <message>
        <source>BACKEND_REFUSED</source>
        <translation>Sunucu bu işlemi şu anda yapamadı. Lütfen daha sonra yeniden deneyin.</translation>
    </message>
    <message>
        <source>CLEAR_SESSION</source>
        <translation>Bu seviyedeki ilerlemeniz silinsin ve 1. bölümden başlansın mı?</translation>
    </message>
    <message>
        <source>DB_DOWNLOADING</source>
        <translation>Dersler hazırlanıyor…</translation>
    </message>
    <message>
        <source>DB_DOWNLOAD_FAILED</source>
        <translation>İndirme başarısız oldu. İnternet bağlantınızı kontrol edip yeniden deneyin.</translation>
    </message>
    <message>
        <source>DB_UNREADABLE</source>
        <translation>Ders verileri kullanılamadı.</translation>
    </message>
    <message>
        <source>STORAGE_FOLDER_FAILED</source>
        <translation>Tolvinar {0} klasörünü oluşturamıyor. {1}</translation>
    </message>
    <message>
        <source>STORAGE_FILE_IS_THERE</source>
        <translation>Onun yerinde aynı adlı bir dosya var. Bu dosyayı taşıyın ya da silin, sonra yeniden deneyin.</translation>
    </message>
    <message>
        <source>STORAGE_FILE_IN_THE_WAY</source>
        <translation>Onun yerinde bir dosya var: {0}. Bu dosyayı taşıyın ya da silin, sonra yeniden deneyin.</translation>
    </message>
    <message>
        <source>STORAGE_READ_ONLY</source>
        <translation>{0} klasörüne yazılamıyor. Oraya yazma izni verin, sonra yeniden deneyin.</translation>
    </message>
    <message>
        <source>STORAGE_REFUSED</source>
        <translation>Sistem buna izin vermedi. Biraz yer açın, sonra yeniden deneyin.</translation>
    </message>
    <message>
        <source>EMAIL_TAKEN</source>
        <translation>Bu e-posta ile bir hesap zaten var. Lütfen giriş yapın.</translation>
    </message>
    <message>
        <source>FACEBOOK_BROWSER_DONE</source>
        <translation>Giriş tamamlandı. Bu sayfayı kapatıp Tolvinar'a dönebilirsiniz.</translation>
    </message>
    <message>
        <source>FACEBOOK_BROWSER_MESSAGE</source>
        <translation>Facebook girişi web tarayıcınızda açıldı. Girişi orada tamamlayınca buraya döneceksiniz.</translation>
    </message>
    <message>
        <source>FACEBOOK_BROWSER_TITLE</source>
        <translation>Tarayıcınızda devam edin</translation>
    </message>
    <message>
        <source>FACEBOOK_NO_BROWSER</source>
        <translation>Facebook girişi için bir web tarayıcısı açılamadı. Lütfen e-posta adresinizle giriş yapın.</translation>
    </message>
    <message>
        <source>FACEBOOK_NO_EMAIL</source>
        <translation>Facebook hesabınız bir e-posta adresi paylaşmıyor; buradaki hesap için e-posta adresi gerekiyor. Lütfen e-posta adresinizle giriş yapın.</translation>
    </message>
    <message>
        <source>FACEBOOK_SEVERAL_ACCOUNTS</source>
        <translation>Bu Facebook hesabına bağlı birden fazla hesap var; hangisinin sizin olduğu anlaşılamıyor. Lütfen e-posta adresinizle giriş yapın.</translation>
    </message>
    <message>
        <source>GENIUS_GAME_OPENED</source>
        <translation>Dahi oyunu açıldı!</translation>
    </message>
    <message>
        <source>LEVEL_COMPLATE</source>
        <translation>Tebrikler! Level {0} tamamlandı, Level {1} açıldı.</translation>
    </message>
    <message>
        <source>PHOTO_TOUCH</source>
        <translation>Resme dokun</translation>
    </message>
    <message>
        <source>POP_QUIZ</source>
        <translation>Hızlı test</translation>
    </message>
    <message>
        <source>POP_QUIZ_OPENED</source>
        <translation>Hızlı test açıldı!</translation>
    </message>
    <message>
        <source>REPORT_IMAGE</source>
        <translation>Resim uyumsuz</translation>
    </message>
    <message>
        <source>REPORT_MESSAGE</source>
        <translation>Notunuz (isteğe bağlı)</translation>
    </message>
    <message>
        <source>REPORT_NOT_SENT</source>
        <translation>Bildiriminiz gönderilemedi. Lütfen daha sonra yeniden deneyin.</translation>
    </message>
    <message>
        <source>REPORT_SOUND</source>
        <translation>Ses uyumsuz</translation>
    </message>
    <message>
        <source>REPORT_TITLE</source>
        <translation>Bu kartta bir hata mı var?</translation>
    </message>
    <message>
        <source>REPORT_WORD</source>
        <translation>Kelime uyumsuz</translation>
    </message>
    <message>
        <source>SUCCESS_LEARNING_GAME</source>
        <translation>Tebrikler! Bu seviyenin 40 kelimesini öğrendiniz. Şimdi oyunlarla pekiştirin.</translation>
    </message>
    <message>
        <source>SUCCESS_RATE</source>
        <translation>Başarı</translation>
    </message>
    <message>
        <source>TUTORIAL_AGAIN</source>
        <translation>Bu seviyenin tüm bölümlerini bitirdiniz. Baştan başlamak ister misiniz?</translation>
    </message>
    <message>
        <source>WAIT_PLS</source>
        <translation>Lütfen bekleyin…</translation>
    </message>
    <message>
        <source>USER_LOGIN_ERROR</source>
        <translation>E-posta ya da şifre hatalı.</translation>
    </message>
    <message>
        <source>SELECT_MAIN_LANG_ERROR</source>
        <translation>Lütfen ana dilinizi seçin.</translation>
    </message>
    <message>
        <source>MEMBER_WELCOME</source>
        <translation>Hoş geldiniz!</translation>
    </message>
    <message>
        <source>MEMBER_INTRO</source>
        <translation>Resimlerle kelime öğrenin.</translation>
    </message>
    <message>
        <source>MEMBER_INFO_LEVELS</source>
        <translation>Her seviyede 40 kelime, resim ve ses.</translation>
    </message>
    <message>
        <source>MEMBER_INFO_ACCOUNT</source>
        <translation>Hesabınızla ilerlemeniz her cihazda sizinle.</translation>
    </message>
    <message>
        <source>LOGIN_MAIN_TITLE</source>
        <translation>Nasıl giriş yapmak istersiniz?</translation>
    </message>
    <message>
        <source>SIGN_IN_TITLE</source>
        <translation>E-posta ile giriş</translation>
    </message>
    <message>
        <source>CREATE_USER_TITLE</source>
        <translation>Yeni hesap</translation>
    </message>
    <message>
        <source>MAIN_LANG_TITLE</source>
        <translation>Ana diliniz hangisi?</translation>
    </message>
    <message>
        <source>PROMPT_EMAIL</source>
        <translation>E-posta</translation>
    </message>
    <message>
        <source>PROMPT_USER_NAME</source>
        <translation>Kullanıcı adı</translation>
    </message>
    <message>
        <source>PROMPT_PASSWORD</source>
        <translation>Şifre</translation>
    </message>
    <message>
        <source>LANGS_TITLE</source>
        <translation>Öğrendiğiniz diller</translation>
    </message>
    <message>
        <source>LANGS_LEARNED</source>
        <translation>Geçmek için iki kez dokunun</translation>
    </message>
    <message>
        <source>LANGS_OTHER</source>
        <translation>Yeni bir dile başlamak için dokunun</translation>
    </message>
    <message>
        <source>LEVEL_DOSENT_COMPLATE</source>
        <translation>Bu seviye henüz açılmadı. Şu an açık olan en yüksek seviye: {0}. Önce o seviyeyi tamamlayın.</translation>
    </message>
    <message>
        <source>RESET_ALL</source>
        <translation>Tüm ilerlemeniz ve hesabınız bu cihazdan silinecek. İndirilen dersler kalır. Devam edilsin mi?</translation>
    </message>
    <message>
        <source>LEVEL_TITLE</source>
        <translation>Seviye {0}</translation>
    </message>
    <message>
        <source>LEVEL_POINTS</source>
        <translation>Puan: {0} / 160</translation>
    </message>
    <message>
        <source>LEVEL_CONTENT_READY</source>
        <translation>Ders içeriği cihazda hazır.</translation>
    </message>
    <message>
        <source>LEVEL_CONTENT_MISSING</source>
        <translation>Başlamadan önce ses, resim ve metinleri indirin.</translation>
    </message>
    <message>
        <source>LEVEL_NOT_AVAILABLE</source>
        <translation>Bu seviyenin dersleri henüz hazır değil. Lütfen daha sonra yeniden deneyin.</translation>
    </message>
    <message>
        <source>LEVEL_NO_CONNECTION</source>
        <translation>Dersler indirilemedi. Lütfen internet bağlantınızı kontrol edip yeniden deneyin.</translation>
    </message>
    <message>
        <source>LEVEL_SERVER_FAILED</source>
        <translation>Ders sunucusu bu seviyeyi şu anda gönderemedi. Lütfen daha sonra yeniden deneyin.</translation>
    </message>
    <message>
        <source>LEVEL_CANNOT_SAVE</source>
        <translation>Dersler bu cihaza kaydedilemedi. Lütfen biraz yer açıp yeniden deneyin.</translation>
    </message>
    <message>
        <source>LEVEL_UPDATE_KEPT</source>
        <translation>Seviye olduğu gibi kaldı.</translation>
    </message>
    <message>
        <source>WORD_PUZZLE</source>
        <translation>Kelime kur</translation>
    </message>
    <message>
        <source>WORD_PUZZLE_OPENED</source>
        <translation>Kelime kur açıldı!</translation>
    </message>
    <message>
        <source>YES_OR_NO</source>
        <translation>Doğru mu yanlış mı</translation>
    </message>
    <message>
        <source>YES_OR_NO_OPENED</source>
        <translation>Doğru mu yanlış mı açıldı!</translation>
    </message>
</context>
<context>
    <name>buttons</name>
    <message>
        <source>CLOSE</source>
        <translation>Kapat</translation>
    </message>
    <message>
        <source>CONTINUE</source>
        <translation>Devam</translation>
    </message>
    <message>
        <source>GAMES_SCREEN</source>
        <translation>Oyunlara git</translation>
    </message>
    <message>
        <source>HOME</source>
        <translation>Ana ekran</translation>
    </message>
    <message>
        <source>LISTEN</source>
        <translation>Dinle</translation>
    </message>
    <message>
        <source>RECORD</source>
        <translation>Rekor</translation>
    </message>
    <message>
        <source>REPLAY</source>
        <translation>Tekrar oyna</translation>
    </message>
    <message>
        <source>RETRY</source>
        <translation>Yeniden dene</translation>
    </message>
    <message>
        <source>SCORE</source>
        <translation>Puan</translation>
    </message>
    <message>
        <source>SEND</source>
        <translation>Gönder</translation>
    </message>
    <message>
        <source>SENDING</source>
        <translation>Gönderiliyor…</translation>
    </message>
    <message>
        <source>SIGN_IN</source>
        <translation>Giriş yap</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>Durdur</translation>
    </message>
    <message>
        <source>TRANSLATE</source>
        <translation>Çevir</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>Evet</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>Hayır</translation>
    </message>
    <message>
        <source>SIGN_IN_FACEBOOK</source>
        <translation>Facebook ile giriş</translation>
    </message>
    <message>
        <source>SIGN_IN_EMAIL</source>
        <translation>E-posta ile giriş</translation>
    </message>
    <message>
        <source>NEW_ACCOUNT</source>
        <translation>Yeni hesap aç</translation>
    </message>
    <message>
        <source>CREATE_ACCOUNT</source>
        <translation>Hesabı oluştur</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>Vazgeç</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Tamam</translation>
    </message>
    <message>
        <source>ADD_LANG</source>
        <translation>Dil ekle / değiştir</translation>
    </message>
    <message>
        <source>RESET_ALL</source>
        <translation>Her şeyi sıfırla</translation>
    </message>
    <message>
        <source>QUIT</source>
        <translation>Çıkış</translation>
    </message>
    <message>
        <source>DOWNLOAD</source>
        <translation>İndir</translation>
    </message>
    <message>
        <source>UPDATE</source>
        <translation>Güncelle</translation>
    </message>
    <message>
        <source>START</source>
        <translation>Başla</translation>
    </message>
    <message>
        <source>LEVELS</source>
        <translation>Seviye listesi</translation>
    </message>
    <message>
        <source>RESULTS</source>
        <translation>Sonuçlar</translation>
    </message>
    <message>
        <source>CHAT</source>
        <translation>Sohbet</translation>
    </message>
    <message>
        <source>MENU</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>GAME_TUTOR</source>
        <translation>Öğren</translation>
    </message>
    <message>
        <source>GAME_TOUCH</source>
        <translation>Resme dokun</translation>
    </message>
    <message>
        <source>GAME_POPQUIZ</source>
        <translation>Hızlı test</translation>
    </message>
    <message>
        <source>GAME_TRUEORFALSE</source>
        <translation>Doğru mu yanlış mı</translation>
    </message>
    <message>
        <source>GAME_WORDBUILDER</source>
        <translation>Kelime kur</translation>
    </message>
    <message>
        <source>GAME_GENIUS</source>
        <translation>Dahi</translation>
    </message>
    <message>
        <source>PERCENT</source>
        <translation>%{0}</translation>
    </message>
</context>
</TS>
