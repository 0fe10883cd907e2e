<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name>QKStringTable</name>
    <message>
        <source>Input new records or have a rest please.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Easy start up: <byte value="xd"/> 1) Input content: F10 key;<byte value="xd"/> 2) Select learning method: F10 key;<byte value="xd"/> 3) Answer computer: &quot;Forgot&quot; or &quot;Remember&quot; button.<byte value="xd"/> Exit: &apos;ESE&apos; Key or ALT+F4 keys. <byte value="xd"/> Please view operation manual for Detailed operation guide. The manual is located in this software folder, name is &quot;QKLexorad Operation Guide.doc&quot; and &quot;QKLexorad Operation Guide.pdf&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For functioning, please close this application and re-open it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QK reminder time stage management. <byte value="xd"/>   You can define your own learning stages here, <byte value="xd"/>   QK suggest you refer to Ebbinghaus curve, <byte value="xd"/>   but generally individual&apos;s situation is different, <byte value="xd"/>    so you&apos;d better create your own set of time stage control.<byte value="xd"/>    Attention: Time zero point is 1899-12-30 0:0:0 .</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error! Can not open file to read!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It&apos;s better to learn less than 50 items one time.<byte value="xd"/> Input them from OpenFile button, and edit contents in Memo, <byte value="xd"/>  Click Input button to input them into system. <byte value="xd"/>  Then you can begin to learn.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Idel milliseconds (200-5000, default:1000)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set idle milliseconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;&lt;QKLexoradInstallation.avi&gt;&gt; - Installation guide, <byte value="xd"/>&lt;&lt;QKLexoradSimpleOperation.avi&gt;&gt; - Simple startup guide, <byte value="xd"/>&lt;&lt;QKLexoradAdvancedOperation.avi&gt;&gt; - Advance operation guide, <byte value="xd"/>&lt;&lt;QKLexorad Operation Guide.doc&gt;&gt; - detailed technical guide <byte value="xd"/>can be found in &quot;software folder\Doc&quot;, <byte value="xd"/>or please contact the author for other operation issues: <byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed:(50-300, default:150)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set speaking speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error! Cannot open one of two data files (.wrd or .stg)! Select User operation failed! Please check data files or create a new one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error! Cannot Create data files!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>for professional IT environment security service. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: Cannot initialize COM! <byte value="xd"/>Please check your computer system&apos;s integrity, fix problems and try again. <byte value="xd"/> Or Contact </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No parameters specified, please open an old user data file or create a new one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: COM server initialization failed, can not speak!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirmation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are You Sure?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error! Can not open one of two data files (.wrd or .stg)! Select User operation failed! Please check data files or create a new one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error! Invalid data file path name! Parameter ignored!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the QK Lexorad project (see the README of your copy for where to reach us) </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormMain</name>
    <message>
        <source>Total:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spelling:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learned:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Question:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Locale:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meaning:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RecentStage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RecentTime</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spelling Memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Question Memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meaning Memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sear&amp;ch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search words in Spell Memo and display it in Spelling Memo and Meaning Memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-&amp;Write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-Write a record according to current data in three Memos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;ave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save working data to avoid accidental lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Speak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speak with words/sentences/pharagraphs stored in current Spelling Memo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ShowSp&amp;ell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show current Spelling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show&amp;Meaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show current meaning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Forgot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record you forgot this item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Remembered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record you remembered this item, it will appear again when next time stage reach</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;GoodRemembered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record you remembered this item permanantely,  it might not appear anymore, but be stored in system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete It</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In spite of if remembered or not, delete this record from system, if you need it, you must re-input it again using Input New Record button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Input New Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input new records into this system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Background &amp;Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set &amp;Font Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>En&amp;large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit this application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Background Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG Image File (*.jpg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPEG Image File (*.jpeg)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icons (*.ico)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enhanced Metafiles (*.emf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Metafiles (*.wmf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Se&amp;ttings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Startup Tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Manage Circle Time Stages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mange learning relative circle time design</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set &amp;Idle Milliseconds (Show mode)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Speak S&amp;peed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Form Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set No border</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Locale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Configuration Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show operation information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Right Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PopuMemuCopyrightNotice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;reate User Data Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a location for user to store working data in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Select User Data Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a location that user stored working data in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Input Content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input records into this system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Learning Method &amp;F (Free mode)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Learning Method &amp;A (Speaking - Spelling - Meaning)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Learning Method &amp;B (Meaning - Speaking|Spelling)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Learning Method &amp;C (Show mode of Method A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Learning Method &amp;D (Show mode of Method B)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read C&amp;lipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free software under the MIT License; see the file LICENSE beside the program.<byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The idle time must be from 200 to 5000 milliseconds; it stays %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
