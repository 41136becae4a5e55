<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Hand-kept: context = bundle, source = key. Do not run lupdate over it. -->
<TS version="2.1" language="en_US">
<context>
    <name>alerts</name>
    <message>
        <source>2X</source>
        <translation>Double points!</translation>
    </message>
    <message>
        <source>3X</source>
        <translation>Triple points!</translation>
    </message>
    <message>
        <source>4X</source>
        <translation>Quadruple points!</translation>
    </message>
    <message>
        <source>ALERT_EMPTY_REPORT</source>
        <translation>The report is empty. Tick what does not match or write a note.</translation>
    </message>
    <message>
        <source>ALERT_THANK_REPORT</source>
        <translation>Thank you! Your report has been sent.</translation>
    </message>
    <message>
        <source>ACCOUNT_NOT_SAVED</source>
        <translation>Your account could not be saved on this device. Please try again.</translation>
    </message>
    <message>
        <source>BACKEND_NO_CONNECTION</source>
        <translation>The server cannot be reached. Please check your connection and try again.</translation>
    </message>
    <message>
        <source>BACKEND_REFUSED</source>
        <translation>The server could not do this right now. Please try again later.</translation>
    </message>
    <message>
        <source>CLEAR_SESSION</source>
        <translation>Clear your progress in this level and start again from part 1?</translation>
    </message>
    <message>
        <source>DB_DOWNLOADING</source>
        <translation>Preparing your lessons…</translation>
    </message>
    <message>
        <source>DB_DOWNLOAD_FAILED</source>
        <translation>The download failed. Check your internet connection and try again.</translation>
    </message>
    <message>
        <source>DB_UNREADABLE</source>
        <translation>The lesson data could not be used.</translation>
    </message>
    <message>
        <source>STORAGE_FOLDER_FAILED</source>
        <translation>Tolvinar cannot create its folder {0}. {1}</translation>
    </message>
    <message>
        <source>STORAGE_FILE_IS_THERE</source>
        <translation>A file of that name is in its place. Move or delete that file, then try again.</translation>
    </message>
    <message>
        <source>STORAGE_FILE_IN_THE_WAY</source>
        <translation>A file is in its place: {0}. Move or delete that file, then try again.</translation>
    </message>
    <message>
        <source>STORAGE_READ_ONLY</source>
        <translation>The folder {0} cannot be written to. Allow writing there, then try again.</translation>
    </message>
    <message>
        <source>STORAGE_REFUSED</source>
        <translation>The system did not allow it. Free some space, then try again.</translation>
    </message>
    <message>
        <source>EMAIL_TAKEN</source>
        <translation>There is already an account with this e-mail. Please sign in.</translation>
    </message>
    <message>
        <source>FACEBOOK_BROWSER_DONE</source>
        <translation>Sign-in finished. You can close this page and go back to Tolvinar.</translation>
    </message>
    <message>
        <source>FACEBOOK_BROWSER_MESSAGE</source>
        <translation>Facebook sign-in has opened in your web browser. Finish it there and you will come back here.</translation>
    </message>
    <message>
        <source>FACEBOOK_BROWSER_TITLE</source>
        <translation>Continue in your browser</translation>
    </message>
    <message>
        <source>FACEBOOK_NO_BROWSER</source>
        <translation>No web browser could be opened for the Facebook sign-in. Please sign in with your e-mail address instead.</translation>
    </message>
    <message>
        <source>FACEBOOK_NO_EMAIL</source>
        <translation>Your Facebook account shares no e-mail address, and an account here needs one. Please sign in with your e-mail address instead.</translation>
    </message>
    <message>
        <source>FACEBOOK_SEVERAL_ACCOUNTS</source>
        <translation>Several accounts here are tied to this Facebook account, and which one is yours cannot be told. Please sign in with your e-mail address instead.</translation>
    </message>
    <message>
        <source>GENIUS_GAME_OPENED</source>
        <translation>The genius game is open!</translation>
    </message>
    <message>
        <source>LEVEL_COMPLATE</source>
        <translation>Congratulations! Level {0} is complete and level {1} is open.</translation>
    </message>
    <message>
        <source>PHOTO_TOUCH</source>
        <translation>Touch the picture</translation>
    </message>
    <message>
        <source>POP_QUIZ</source>
        <translation>Pop quiz</translation>
    </message>
    <message>
        <source>POP_QUIZ_OPENED</source>
        <translation>The pop quiz is open!</translation>
    </message>
    <message>
        <source>REPORT_IMAGE</source>
        <translation>The picture does not match</translation>
    </message>
    <message>
        <source>REPORT_MESSAGE</source>
        <translation>Your note (optional)</translation>
    </message>
    <message>
        <source>REPORT_NOT_SENT</source>
        <translation>Your report could not be sent. Please try again later.</translation>
    </message>
    <message>
        <source>REPORT_SOUND</source>
        <translation>The sound does not match</translation>
    </message>
    <message>
        <source>REPORT_TITLE</source>
        <translation>Is something wrong on this card?</translation>
    </message>
    <message>
        <source>REPORT_WORD</source>
        <translation>The word does not match</translation>
    </message>
    <message>
        <source>SUCCESS_LEARNING_GAME</source>
        <translation>Well done! You have learned the 40 words of this level. Now practise them in the games.</translation>
    </message>
    <message>
        <source>SUCCESS_RATE</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>TUTORIAL_AGAIN</source>
        <translation>You have finished every part of this level. Start again from the beginning?</translation>
    </message>
    <message>
        <source>WAIT_PLS</source>
        <translation>Please wait…</translation>
    </message>
    <message>
        <source>USER_LOGIN_ERROR</source>
        <translation>The e-mail or the password is wrong.</translation>
    </message>
    <message>
        <source>SELECT_MAIN_LANG_ERROR</source>
        <translation>Please choose your main language.</translation>
    </message>
    <message>
        <source>MEMBER_WELCOME</source>
        <translation>Welcome!</translation>
    </message>
    <message>
        <source>MEMBER_INTRO</source>
        <translation>Learn words with pictures.</translation>
    </message>
    <message>
        <source>MEMBER_INFO_LEVELS</source>
        <translation>40 words in every level, with pictures and sounds.</translation>
    </message>
    <message>
        <source>MEMBER_INFO_ACCOUNT</source>
        <translation>With an account your progress follows you to every device.</translation>
    </message>
    <message>
        <source>LOGIN_MAIN_TITLE</source>
        <translation>How would you like to sign in?</translation>
    </message>
    <message>
        <source>SIGN_IN_TITLE</source>
        <translation>Sign in with e-mail</translation>
    </message>
    <message>
        <source>CREATE_USER_TITLE</source>
        <translation>New account</translation>
    </message>
    <message>
        <source>MAIN_LANG_TITLE</source>
        <translation>Which is your main language?</translation>
    </message>
    <message>
        <source>PROMPT_EMAIL</source>
        <translation>E-mail</translation>
    </message>
    <message>
        <source>PROMPT_USER_NAME</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>PROMPT_PASSWORD</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>LANGS_TITLE</source>
        <translation>Your languages</translation>
    </message>
    <message>
        <source>LANGS_LEARNED</source>
        <translation>Double tap to switch</translation>
    </message>
    <message>
        <source>LANGS_OTHER</source>
        <translation>Tap to start a new language</translation>
    </message>
    <message>
        <source>LEVEL_DOSENT_COMPLATE</source>
        <translation>This level is not open yet. The highest open level is {0}. Complete that level first.</translation>
    </message>
    <message>
        <source>RESET_ALL</source>
        <translation>All your progress and your account will be removed from this device. Downloaded lessons stay. Continue?</translation>
    </message>
    <message>
        <source>LEVEL_TITLE</source>
        <translation>Level {0}</translation>
    </message>
    <message>
        <source>LEVEL_POINTS</source>
        <translation>Points: {0} / 160</translation>
    </message>
    <message>
        <source>LEVEL_CONTENT_READY</source>
        <translation>The lesson content is on this device.</translation>
    </message>
    <message>
        <source>LEVEL_CONTENT_MISSING</source>
        <translation>Download the sounds, pictures and texts before you start.</translation>
    </message>
    <message>
        <source>LEVEL_NOT_AVAILABLE</source>
        <translation>This level's lessons are not available yet. Please try again later.</translation>
    </message>
    <message>
        <source>LEVEL_NO_CONNECTION</source>
        <translation>The lessons could not be downloaded. Please check your internet connection and try again.</translation>
    </message>
    <message>
        <source>LEVEL_SERVER_FAILED</source>
        <translation>The lesson server could not send this level right now. Please try again later.</translation>
    </message>
    <message>
        <source>LEVEL_CANNOT_SAVE</source>
        <translation>The lessons could not be saved on this device. Please free some space and try again.</translation>
    </message>
    <message>
        <source>LEVEL_UPDATE_KEPT</source>
        <translation>The level stays as it was.</translation>
    </message>
    <message>
        <source>WORD_PUZZLE</source>
        <translation>Word builder</translation>
    </message>
    <message>
        <source>WORD_PUZZLE_OPENED</source>
        <translation>The word builder is open!</translation>
    </message>
    <message>
        <source>YES_OR_NO</source>
        <translation>True or false</translation>
    </message>
    <message>
        <source>YES_OR_NO_OPENED</source>
        <translation>True or false is open!</translation>
    </message>
</context>
<context>
    <name>buttons</name>
    <message>
        <source>CLOSE</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>CONTINUE</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>GAMES_SCREEN</source>
        <translation>Go to the games</translation>
    </message>
    <message>
        <source>HOME</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>LISTEN</source>
        <translation>Listen</translation>
    </message>
    <message>
        <source>RECORD</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>REPLAY</source>
        <translation>Play again</translation>
    </message>
    <message>
        <source>RETRY</source>
        <translation>Try again</translation>
    </message>
    <message>
        <source>SCORE</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>SEND</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>SENDING</source>
        <translation>Sending…</translation>
    </message>
    <message>
        <source>SIGN_IN</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>TRANSLATE</source>
        <translation>Translate</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>No</translation>
    </message>
    <message>
        <source>SIGN_IN_FACEBOOK</source>
        <translation>Sign in with Facebook</translation>
    </message>
    <message>
        <source>SIGN_IN_EMAIL</source>
        <translation>Sign in with e-mail</translation>
    </message>
    <message>
        <source>NEW_ACCOUNT</source>
        <translation>New account</translation>
    </message>
    <message>
        <source>CREATE_ACCOUNT</source>
        <translation>Create account</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ADD_LANG</source>
        <translation>Add or switch language</translation>
    </message>
    <message>
        <source>RESET_ALL</source>
        <translation>Reset all</translation>
    </message>
    <message>
        <source>QUIT</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>DOWNLOAD</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>UPDATE</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>START</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>LEVELS</source>
        <translation>Level list</translation>
    </message>
    <message>
        <source>RESULTS</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>CHAT</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>MENU</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>GAME_TUTOR</source>
        <translation>Learn</translation>
    </message>
    <message>
        <source>GAME_TOUCH</source>
        <translation>Touch the picture</translation>
    </message>
    <message>
        <source>GAME_POPQUIZ</source>
        <translation>Pop quiz</translation>
    </message>
    <message>
        <source>GAME_TRUEORFALSE</source>
        <translation>True or false</translation>
    </message>
    <message>
        <source>GAME_WORDBUILDER</source>
        <translation>Word builder</translation>
    </message>
    <message>
        <source>GAME_GENIUS</source>
        <translation>Genius</translation>
    </message>
    <message>
        <source>PERCENT</source>
        <translation>{0}%</translation>
    </message>
</context>
</TS>
